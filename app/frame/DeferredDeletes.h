#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace Moss {

class MossAppBase;
class Widget;

// Widgets waiting to be deleted at a safe point of the frame step, so a widget may ask for its own
// deletion from its handler. A widget queued inside a nested pump (a dialog waiting for its
// answer) waits until that pump has returned, so nothing is deleted under a handler still running.
class DeferredDeletes {
 public:
  explicit DeferredDeletes(MossAppBase& app) : mApp(app) {}
  DeferredDeletes(const DeferredDeletes&) = delete;
  DeferredDeletes& operator=(const DeferredDeletes&) = delete;

  // Queued from a pump `depth` deep.
  void Queue(int depth, Widget* widget);
  // Deletes every widget queued at `depth` or deeper.
  void RunDue(int depth);
  // Going away: every widget still waiting, whatever pump queued it.
  void DeleteAll();
  // Takes the widget off the queue without deleting it: it went some other way.
  void Withdraw(const Widget* widget);
  size_t Waiting() const { return DeferredDeleteQueue.size(); }
  bool Holds(const Widget* widget) const;

 private:
  MossAppBase& mApp;
  std::vector<std::pair<int, Widget*>> DeferredDeleteQueue;
};

}  // namespace Moss
