// Where the run stands: the main thread and the single-instance lock.
#include "app/frame/AppLifecycle.h"

#include "app/frame/MossAppBase.h"

namespace Moss {

bool AppLifecycle::OnMainThread() const {
  return mMainThreadId == std::thread::id() || mMainThreadId == std::this_thread::get_id();
}

bool AppLifecycle::ClaimInstance(const std::string& productName) {
  if (!mSingleInstance || mInstanceMutex.Held()) return true;
  const auto folder = mInstanceFolder.empty() ? MossAppBase::ProgramFolder() : mInstanceFolder;
  return mInstanceMutex.Acquire(folder, productName) != InstanceLock::Outcome::AlreadyRunning;
}

}  // namespace Moss
