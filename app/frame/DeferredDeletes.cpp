/*
 * Keeps widgets with the pump depth they were queued at, until RunDue or DeleteAll passes them to
 * the app's DeleteWidget.
 */
#include "app/frame/DeferredDeletes.h"

#include <algorithm>

#include "app/frame/MossAppBase.h"

namespace Moss {

void DeferredDeletes::Queue(int depth, Widget* widget) {
  DeferredDeleteQueue.emplace_back(depth, widget);
}

void DeferredDeletes::RunDue(int depth) {
  // Deleting a widget may queue others, so the queue is walked by index.
  for (size_t i = 0; i < DeferredDeleteQueue.size();) {
    auto [queuedAt, widget] = DeferredDeleteQueue[i];
    if (queuedAt >= depth) {
      // The entry leaves the queue before its widget is deleted, since the delete may change the
      // queue; i then already stands at the next entry.
      DeferredDeleteQueue.erase(DeferredDeleteQueue.begin() + static_cast<long>(i));
      if (widget) mApp.DeleteWidget(widget);
    } else {
      ++i;
    }
  }
}

void DeferredDeletes::DeleteAll() {
  std::vector<std::pair<int, Widget*>> queued;
  // The loop walks a local list, so a change to the queue during a delete cannot upset it.
  queued.swap(DeferredDeleteQueue);
  for (auto [depth, widget] : queued) {
    if (widget) mApp.DeleteWidget(widget);
  }
}

void DeferredDeletes::Withdraw(const Widget* widget) {
  std::erase_if(DeferredDeleteQueue,
                [widget](const auto& queued) { return queued.second == widget; });
}

bool DeferredDeletes::Holds(const Widget* widget) const {
  return std::any_of(DeferredDeleteQueue.begin(), DeferredDeleteQueue.end(),
                     [widget](const auto& queued) { return queued.second == widget; });
}

}  // namespace Moss
