/*
 * Keeps one default unit and a list of named ones, and applies an operation to the whole group.
 * Group calls go through each, which visits the default unit first and then the named ones in the
 * order they were added; the counters are added up through sum. A call reaches just the units
 * present at that moment, so named units have to be added before Initialize.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_unit.hpp"

class AdNetworksManager;

// The units of one kind: a default one and further named ones, asked about together.
template <class T>
class AdUnits {
 public:
  AdUnits() = default;
  explicit AdUnits(std::unique_ptr<T> defaultUnit, std::vector<std::unique_ptr<T>> custom = {})
      : _adUnit(std::move(defaultUnit)), _adUnitsCustom(std::move(custom)) {}

  // Needs a default unit: unlike each, it does not test for null.
  T& adUnit() { return *_adUnit; }
  const std::vector<std::unique_ptr<T>>& adUnitsCustom() const { return _adUnitsCustom; }
  // The unit must not be null, since each dereferences list entries unchecked.
  void addCustom(std::unique_ptr<T> unit) { _adUnitsCustom.push_back(std::move(unit)); }

  // An empty or unknown name gives the default unit; of two units with the same name, the first
  // added wins.
  T* GetAdUnit(const std::string& name) {
    if (name.empty()) return _adUnit.get();
    for (auto& u : _adUnitsCustom)
      if (u->name() == name) return u.get();
    return _adUnit.get();
  }

  void Initialize(bool GDPRConcent, AdNetworksManager* caller) {
    each([&](T& u) { u.Initialize(GDPRConcent, caller); });
  }
  void Dispose() {
    each([](T& u) { u.Dispose(); });
  }

  bool isShowing() const {
    bool any = false;
    each([&](const T& u) { any = any || u.loadStatus() == AdUnit::LoadStatus::showing; });
    return any;
  }

  std::int32_t countersShow() const {
    return sum([](const T& u) { return u.counterShow; });
  }
  std::int32_t countersClick() const {
    return sum([](const T& u) { return u.counterClick; });
  }
  std::int32_t countersShowTotal() const {
    return sum([](const T& u) { return u.counterShowTotal(); });
  }
  std::int32_t countersClickTotal() const {
    return sum([](const T& u) { return u.counterClickTotal(); });
  }

  void CountersReset(bool isTotal) {
    each([&](T& u) { u.CountersReset(isTotal); });
  }

  bool isNotReadyDebug() const { return _isNotReadyDebug; }
  void isNotReadyDebug(bool value) {
    _isNotReadyDebug = value;
    each([&](T& u) { u.isNotReadyDebug = value; });
  }

 protected:
  template <class F>
  void each(F&& f) {
    if (_adUnit) f(*_adUnit);
    for (auto& u : _adUnitsCustom)
      f(*u);
  }
  template <class F>
  void each(F&& f) const {
    // A const unique_ptr still gives a mutable unit, so the cast is what keeps const callers from
    // changing it.
    if (_adUnit) f(static_cast<const T&>(*_adUnit));
    for (auto& u : _adUnitsCustom)
      f(static_cast<const T&>(*u));
  }
  template <class F>
  std::int32_t sum(F&& f) const {
    // With 3 shows on the default unit and 2 and 1 on named ones, the total is 6.
    std::int32_t total = 0;
    each([&](const T& u) { total += f(u); });
    return total;
  }

  std::unique_ptr<T> _adUnit = std::make_unique<T>();
  std::vector<std::unique_ptr<T>> _adUnitsCustom = {};
  bool _isNotReadyDebug = false;
};
