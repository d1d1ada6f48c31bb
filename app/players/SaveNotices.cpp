/*
 * Queues each kind of notice once, oldest first, under a mutex that lets one thread raise while
 * another takes, and maps errno values to notices.
 */
#include "app/players/SaveNotices.h"

#include <cerrno>

namespace Moss {

void SaveNotices::Raise(SaveNotice notice) {
  const auto kind = static_cast<size_t>(notice);
  std::lock_guard lock(mMutex);
  if (kind >= kKinds || mRaised[kind]) return;
  // Take leaves this flag set, so a kind already shown is not queued again.
  mRaised[kind] = true;
  mPending.push_back(notice);
}

std::optional<SaveNotice> SaveNotices::Take() {
  std::lock_guard lock(mMutex);
  if (mPending.empty()) return std::nullopt;
  const SaveNotice notice = mPending.front();
  mPending.erase(mPending.begin());
  return notice;
}

bool SaveNotices::Pending() const {
  std::lock_guard lock(mMutex);
  return !mPending.empty();
}

SaveNotice NoticeForWriteError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return SaveNotice::NoRoom;
    case EROFS:
    case EACCES:
    case EPERM: return SaveNotice::ReadOnly;
    default: return SaveNotice::NotSaved;
  }
}

}  // namespace Moss
