// The ads manager learns the user's ads consent from GDPRConsent: the game's wiring of the two,
// which sit in layers that do not see each other.
#include "ads/ad_networks_manager.hpp"
#include "engine/object/delegate.hpp"
#include "services/gdpr_consent.hpp"

namespace {

constexpr int kAdsAnswerTag = 29;

void askForAdsConsent(AdNetworksManager::ConsentAnswer answer) {
  GDPRConsent* consent = GDPRConsent::instance();
  if (!consent) {
    answer(false);
    return;
  }
  if (consent->_isConsentAdsSet) {
    answer(consent->_isConsentAds);
    return;
  }
  using Handler = engine::Delegate<void(bool)>;
  Handler handler = Handler::bindCallable(consent, kAdsAnswerTag, std::move(answer));
  // GDPRConsent asks the plugin itself on its first frame; asking again would show the player
  // a second dialog. The answer comes through the subscription.
  consent->OnAdsConsent.remove(handler);
  consent->OnAdsConsent.add(handler);
}

[[maybe_unused]] const bool kWired = [] {
  AdNetworksManager::consentQuestion() = askForAdsConsent;
  return true;
}();

}  // namespace
