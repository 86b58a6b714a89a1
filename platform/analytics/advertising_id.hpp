#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The device's advertising identifier, asked for asynchronously as a phone does.
class AdvertisingId {
 public:
  // Runs on the main thread: the identifier, whether the player allows tracking, and an error
  // text (empty on success).
  using Answer =
      std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
  virtual ~AdvertisingId();

  virtual void request(Answer answer) = 0;

  static AdvertisingId& current();
  static void install(std::unique_ptr<AdvertisingId> source);
  static void uninstall();
};

// On the desktop: the setting analytics.advertising_id when given, else an identifier made
// once for this data directory ("advertising_id"); tracking as analytics.tracking_allowed
// (true). The answer comes at the next frame.
class DesktopAdvertisingId final : public AdvertisingId {
 public:
  static constexpr const char* kFileName = "advertising_id";
  explicit DesktopAdvertisingId(std::filesystem::path dataDir);
  void request(Answer answer) override;

 private:
  std::string identifier();
  std::filesystem::path dataDir_;
};

}  // namespace platform
