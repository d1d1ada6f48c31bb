/*
 * Moves dialogs out of the map so that their ownership passes to the caller, while Find only lends
 * a pointer that the registry still owns.
 */
#include "app/frame/DialogRegistry.h"

namespace Moss {

std::unique_ptr<Dialog> DialogRegistry::Take(DialogId id) {
  const auto found = mDialogs.find(id);
  if (found == mDialogs.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the dialog.
  std::unique_ptr<Dialog> dialog = std::move(found->second);
  mDialogs.erase(found);
  return dialog;
}

std::unique_ptr<Dialog> DialogRegistry::TakeFirst() {
  if (mDialogs.empty()) return nullptr;
  return Take(mDialogs.begin()->first);
}

Dialog* DialogRegistry::Find(DialogId id) const {
  const auto found = mDialogs.find(id);
  return found == mDialogs.end() ? nullptr : found->second.get();
}

}  // namespace Moss
