#include "ads/banner_ad_unit.hpp"

#include "engine/time/time.hpp"

void BannerAdUnit::Initialize(bool consent, AdNetworksManager* manager) {
  _unitType = AdUnitType::banner;
  AdUnit::Initialize(consent, manager);
  if (isShowOnLoad) {
    Log("Show banner on load");
    Show(true);
  }
}

void BannerAdUnit::Hide() {
  Log("Hide    " + adsNumber(engine::Time::time()));
  _timeShowWait = engine::Time::time();
  ++_showWaitRequest;
  // Only a banner on screen becomes ready again; a loading or failed one must not read as
  // loaded, or the next show would ask the SDK for a banner it does not have.
  if (_loadStatus == LoadStatus::showing) loadStatus(LoadStatus::loaded);
  _isNeedToShow = false;
}
