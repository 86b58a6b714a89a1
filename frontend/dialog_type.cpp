/*
 * Looks a dialog kind up in the table built from the kind list.
 */
#include "frontend/dialog_type.hpp"

std::string_view dialogTypeName(DialogType type) {
  const auto index = static_cast<std::int32_t>(type);
  // An enum can carry a value outside its list, so both ends are checked before indexing.
  if (index < 0 || index >= kDialogTypeCount) return {};
  return dialog_type_detail::kEntries[static_cast<std::size_t>(index)].name;
}

std::string dialogTemplatePath(DialogType type) {
  const std::string_view name = dialogTypeName(type);
  return name.empty() ? std::string() : "Dialogs/" + std::string(name);
}
