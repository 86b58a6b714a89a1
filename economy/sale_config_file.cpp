/*
 * Turns a sale text into offers plus a list of complaints. The text is cut into numbered lines,
 * each line is split at "|" into a language and a JSON piece, and readOffer fills a SaleItem from
 * that piece through small readers that return a reason or an empty string. A line that fails adds
 * one problem and is skipped, so the remaining lines still count.
 */
#include "economy/sale_config_file.hpp"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "economy/json_number.hpp"
#include "engine/io/json_limits.hpp"

namespace {

using nlohmann::json;

// The view points into the caller's text, which must outlive the line.
struct Line {
  int number = 0;  // from 1, as an editor counts them
  std::string_view text;
};

// CR, LF and CR LF each end one line; empty lines are dropped.
std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 1;
  std::size_t begin = 0;
  // Runs one step past the last character so that the end of the text closes the final line even
  // without a line break.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    bool end = i == text.size();
    if (!end && text[i] != '\r' && text[i] != '\n') continue;
    if (i > begin) lines.push_back({number, text.substr(begin, i - begin)});
    if (!end && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    // Counts empty lines too, although they are dropped, so messages match the file. In "a", CR
    // LF, LF, "b", the second kept line is number 3, because CR LF is stepped over as one break.
    ++number;
    begin = i + 1;
  }
  return lines;
}

// A missing key is accepted and leaves the default in place; only a present but unusable value
// gives a reason. The range test on the 64-bit value comes before the cast, so nothing is wrapped.
std::string readCount(const json& offer, const char* key, std::int32_t& out) {
  auto it = offer.find(key);
  if (it == offer.end()) return "";
  auto v = wholeNumber(*it);
  if (!v) return std::string(key) + " is not a whole number";
  if (*v < 0 || *v > std::numeric_limits<std::int32_t>::max()) {
    return std::string(key) + " " + std::to_string(*v) + " is out of range";
  }
  out = static_cast<std::int32_t>(*v);
  return "";
}

std::string readPrice(const json& offer, const char* key, float& out) {
  auto it = offer.find(key);
  if (it == offer.end()) return "";
  auto v = floatNumber(*it);
  if (!v) return std::string(key) + " is not a number";
  if (*v < 0.0f) return std::string(key) + " is negative";
  out = *v;
  return "";
}

std::string readText(const json& offer, const char* key, std::string& out) {
  auto it = offer.find(key);
  if (it == offer.end()) return "";
  if (!it->is_string()) return std::string(key) + " is not a text";
  out = it->get<std::string>();
  return "";
}

// The offer of one line, or the reason it cannot be used.
std::string readOffer(std::string_view jsonText, SaleItem& item) {
  std::string error;
  json offer = engine::parseJson(jsonText, error).value_or(json(json::value_t::discarded));
  if (offer.is_discarded()) return "the offer is not JSON";
  if (!offer.is_object()) return "the offer is not a JSON object";
  // All six readers run, left to right, before the loop looks at any answer, so the first reason
  // in this order is the one reported. The item may be partly filled by then, and the caller must
  // drop it on failure.
  for (auto why :
       {readCount(offer, "coins", item.coins), readCount(offer, "hints", item.hints),
        readPrice(offer, "oldPrice", item.oldPrice), readPrice(offer, "salePrice", item.salePrice),
        readText(offer, "productID", item.productID),
        readText(offer, "productID_ios", item.productID_ios)}) {
    if (!why.empty()) return why;
  }
  // Without a product there is nothing to buy.
  if (item.productID.empty()) return "the offer has no productID";
  return "";
}

}  // namespace

SaleText readSaleText(std::string_view text) {
  SaleText result;
  for (const Line& line : splitLines(text)) {
    std::string where = "line " + std::to_string(line.number);
    std::size_t bar = line.text.find('|');
    if (bar == std::string_view::npos) {
      result.problems.push_back(where + " has no \"|\" after the language, skipped");
      continue;
    }
    std::string language(line.text.substr(0, bar));
    if (language.empty()) {
      result.problems.push_back(where + " names no language, skipped");
      continue;
    }
    // Only the piece up to the next "|" is the offer; anything after it is ignored.
    std::string_view rest = line.text.substr(bar + 1);
    // Without a second "|" the whole rest is taken. A "|" inside a JSON string also cuts the piece
    // there, so offer texts cannot contain one.
    std::string_view jsonText = rest.substr(0, rest.find('|'));
    where += " (" + language + ")";

    // Looks only at accepted offers: if a language's first line was unusable, a later line for it
    // can still be taken. Names are compared exactly, without trimming spaces.
    bool repeated = false;
    for (const auto& [known, offer] : result.offers)
      repeated = repeated || known == language;
    if (repeated) {
      result.problems.push_back(where + " repeats the language, the first line is kept");
      continue;
    }
    SaleItem item;
    if (auto why = readOffer(jsonText, item); !why.empty()) {
      result.problems.push_back(where + ": " + why + ", skipped");
      continue;
    }
    result.offers.emplace_back(std::move(language), std::move(item));
  }
  return result;
}
