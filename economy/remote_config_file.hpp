#pragma once

#include <string>
#include <string_view>

class RemoteConfig;

// Lays the values of a cached remote.data text (one JSON object keyed by field name) over
// `config`. A key that is missing, of the wrong kind or holding a value the game cannot use
// leaves the value already in `config`. Answers what was not used, in one sentence, or an
// empty text when everything was.
std::string applyRemoteConfigText(RemoteConfig& config, std::string_view text);
