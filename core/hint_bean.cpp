/*
 * Converts a level's hint steps between JSON text and HintBeanList. parse is strict about the
 * outer shape but lenient about steps: a bad one is logged and dropped while the others keep their
 * order. toJson writes the same keys that parse reads, so a written list can be read back.
 */
#include "core/hint_bean.hpp"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/json_limits.hpp"
#include "engine/system/log.hpp"

namespace {

constexpr const char* kCategory = "hint";

// False means the key is present but unusable; an absent key leaves out at the caller's default.
// The value is read as 64 bits first, so 3000000000 is refused by the range check instead of being
// changed by the narrowing cast.
bool readIndex(const nlohmann::json& step, const char* key, std::int32_t& out) {
  auto it = step.find(key);
  if (it == step.end()) return true;  // absent: no object
  if (!it->is_number_integer()) return false;
  auto value = it->get<std::int64_t>();
  if (value < HintBean::UNDEFINEOBJ || value > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

std::optional<HintBeanList> HintBeanList::parse(const std::string& text,
                                                const std::string& origin) {
  std::string error;
  // A syntax error becomes a discarded value, so unreadable text and a wrong shape share one error
  // path.
  nlohmann::json j =
      engine::parseJson(text, error).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
  if (j.is_discarded() || !j.is_object() || !j.contains("hints") || !j["hints"].is_array()) {
    engine::Log::error(kCategory, origin +
                                      ": not a hint resource (a JSON object with a "
                                      "\"hints\" array); no hint for this level");
    return std::nullopt;
  }
  HintBeanList list;
  const auto& steps = j["hints"];
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const auto& step = steps[i];
    HintBean bean;
    bool ok = step.is_object() && step.contains("time") && step["time"].is_number() &&
              readIndex(step, "index", bean.index) &&
              readIndex(step, "indexBalloonGen", bean.indexBalloonGen);
    if (ok) {
      double time = step["time"].get<double>();
      // The bound is tested on the double, so a time such as 1e300, which a float cannot hold,
      // drops the step.
      ok = time >= 0 && time < std::numeric_limits<float>::max();
      bean.time = static_cast<float>(time);
    }
    if (!ok) {
      engine::Log::error(kCategory, origin + ": step " + std::to_string(i) +
                                        " needs a \"time\" of 0 or more and indices of -1 or "
                                        "more; left out");
      continue;
    }
    list.hints.push_back(bean);
  }
  return list;
}

std::string HintBeanList::toJson() const {
  nlohmann::json steps = nlohmann::json::array();
  for (const HintBean& bean : hints)
    steps.push_back(
        {{"time", bean.time}, {"index", bean.index}, {"indexBalloonGen", bean.indexBalloonGen}});
  return nlohmann::json{{"hints", steps}}.dump(1) + "\n";
}
