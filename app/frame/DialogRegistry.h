#pragma once
#include <map>
#include <memory>

#include "app/frame/DialogId.h"
#include "framework/Dialog.h"

namespace Moss {

// The open dialogs by number, owned here until they are closed. Only bookkeeping: attaching,
// modality and deferred deletion are the application's (MossAppBase::RegisterDialog and the
// operations beside it).
class DialogRegistry {
 public:
  // The number must be free.
  void Add(DialogId id, std::unique_ptr<Dialog> dialog) { mDialogs[id] = std::move(dialog); }
  // The dialog under the number, out of the registry; null when there is none.
  std::unique_ptr<Dialog> Take(DialogId id);
  // The dialog under the lowest number, out of the registry; null when it is empty.
  std::unique_ptr<Dialog> TakeFirst();
  Dialog* Find(DialogId id) const;
  int Count() const { return static_cast<int>(mDialogs.size()); }

 private:
  std::map<DialogId, std::unique_ptr<Dialog>> mDialogs;
};

}  // namespace Moss
