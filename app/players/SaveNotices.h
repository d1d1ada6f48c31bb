#pragma once
#include <array>
#include <mutex>
#include <optional>
#include <vector>

namespace Moss {

// What the player is told about their saved games when something stands in the way of keeping
// them. The log has the details; these are the few things a player can act on. (A file repaired
// on reading is only logged: the player's progress is there, and the file as found is kept.)
enum class SaveNotice : int {
  SetAside = 1,    // a damaged "saved.bin" was moved aside and the game starts afresh
  Unusable = 2,    // a damaged "saved.bin" could not be kept aside: it is never saved over
  Unreadable = 3,  // "saved.bin" is there but cannot be read: it is left alone, nothing is saved
  NoRoom = 4,      // a save failed for lack of room
  ReadOnly = 5,    // a save failed because the folder or the file may not be written
  NotSaved = 6,    // a save failed for any other reason
  NoFolder = 7,    // there is no folder for saved games at all
  TemporaryFolder = 8,  // only a folder of this run's own: the next run will not find them
};

// Notices waiting to be shown, each kind at most once per run and in the order they arose: a save
// that fails at every level end is told once. The loading thread raises them, the main thread
// takes them.
class SaveNotices {
 public:
  void Raise(SaveNotice notice);
  // The oldest notice not yet taken.
  std::optional<SaveNotice> Take();
  bool Pending() const;

 private:
  static constexpr size_t kKinds = 9;
  mutable std::mutex mMutex;
  std::vector<SaveNotice> mPending;
  std::array<bool, kKinds> mRaised{};
};

// The notice for a save that failed with this errno.
SaveNotice NoticeForWriteError(int error);

}  // namespace Moss
