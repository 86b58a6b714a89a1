#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/consent/consent_plugin.hpp"
#include "services/gdpr_consent.hpp"
#include "tests/support/engine_fixture.hpp"

// A consent plugin that remembers the request and answers only when the test says so.
class ScriptedConsentPlugin final : public platform::ConsentPlugin {
 public:
  struct Request {
    std::string activity, publisherId, objectName;
  };
  std::vector<Request> requests;

  std::string currentActivity() const override { return "test-activity"; }
  void GetUserConsent(const std::string& activity, const std::string& publisherId,
                      const std::string& gameObjectName) override {
    requests.push_back({activity, publisherId, gameObjectName});
  }
  // Answers as the phone's plugin does: two messages to the named object.
  void answer(const std::string& ads, const std::string& analytics) const;
};

// A headless engine with the desktop analytics writing into a fresh folder, the scripted
// consent plugin and a reachable network.
class ServicesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The consent object of the start-up scene, created and stepped until it has asked.
  GDPRConsent& startConsent(const std::string& publisherId = "pub-test");
  GDPRConsent* makeConsent(const std::string& publisherId,
                           std::vector<engine::PersistentCall> onAdsConsent = {});
  // Steps frames (sleeping a little between them) until `done`, at most `limit` frames.
  bool stepUntil(const std::function<bool()>& done, int limit = 600);
  // Waits for the analytics dependency check, which answers on a worker thread.
  void waitFirebaseReady();

  std::vector<nlohmann::json> firebaseLines() const;
  std::vector<nlohmann::json> facebookLines() const;

  std::filesystem::path dir_;
  ScriptedConsentPlugin* plugin_ = nullptr;
};
