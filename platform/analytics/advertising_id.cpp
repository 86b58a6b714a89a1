/*
 * Answers requests for an advertising identifier through whichever source fills one process-wide
 * slot, or through a fallback that answers with an error text. Both sources post their answer to
 * the main thread rather than calling it from inside request. The desktop source takes its
 * identifier from a setting, else from a file in the data directory, else makes one and keeps it
 * there.
 */
#include "platform/analytics/advertising_id.hpp"

#include <fstream>
#include <random>
#include <regex>

#include "engine/net/main_thread.hpp"
#include "engine/system/log.hpp"
#include "platform/settings/settings.hpp"

namespace platform {

namespace {

class NoAdvertisingId final : public AdvertisingId {
 public:
  void request(Answer answer) override {
    engine::MainThread::post([answer] {
      if (answer) answer("", false, "no advertising identifier on this device");
    });
  }
};

std::unique_ptr<AdvertisingId>& installed() {
  static std::unique_ptr<AdvertisingId> a;
  return a;
}

// Builds the version 4 UUID layout: dashes at 8, 13, 18 and 23, a '4' at 14, and one of 8, 9, a, b
// at 19. A draw of 7 there gives 8 + 7 % 4 = 11, so 'b'.
std::string randomUuid() {
  std::random_device device;
  std::mt19937_64 gen((static_cast<std::uint64_t>(device()) << 32) ^ device());
  std::uniform_int_distribution<int> hex(0, 15);
  const char* digits = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 36; ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23)
      out += '-';
    else if (i == 14)
      out += '4';
    else if (i == 19)
      out += digits[8 + hex(gen) % 4];
    else
      out += digits[hex(gen)];
  }
  return out;
}

bool looksLikeUuid(const std::string& s) {
  static const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  return std::regex_match(s, uuid);
}

}  // namespace

AdvertisingId::~AdvertisingId() = default;

AdvertisingId& AdvertisingId::current() {
  static NoAdvertisingId none;
  auto& a = installed();
  return a ? *a : static_cast<AdvertisingId&>(none);
}

// Replacing the source destroys the former one, so a reference from current() must not be kept
// across install or uninstall.
void AdvertisingId::install(std::unique_ptr<AdvertisingId> source) {
  installed() = std::move(source);
}

void AdvertisingId::uninstall() {
  installed().reset();
}

DesktopAdvertisingId::DesktopAdvertisingId(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)) {}

std::string DesktopAdvertisingId::identifier() {
  std::string given = Settings::getString("analytics.advertising_id", "");
  if (!given.empty()) return given;
  auto file = dataDir_ / kFileName;
  std::string kept;
  if (std::ifstream in(file); in) std::getline(in, kept);
  // A missing, empty or malformed file fails this test, as do uppercase digits, and a new
  // identifier then overwrites it.
  if (looksLikeUuid(kept)) return kept;
  kept = randomUuid();
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  std::ofstream out(file, std::ios::trunc);
  out << kept << "\n";
  if (!out) engine::Log::warning("Analytics", "Analytics: could not keep " + file.string());
  return kept;
}

void DesktopAdvertisingId::request(Answer answer) {
  // Both values are read before posting and copied into the closure, which therefore never touches
  // this object.
  std::string id = identifier();
  bool tracking = Settings::getBool("analytics.tracking_allowed", true);
  engine::MainThread::post([answer, id, tracking] {
    if (answer) answer(id, tracking, "");
  });
}

}  // namespace platform
