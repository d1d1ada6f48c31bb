/*
 * Writes the game's log and holds back problem notes until the header is out. Public methods take
 * mMutex and leave the work to the Locked helpers, which rely on the caller holding it. Without an
 * open file, Write drops its text, while Line opens the file just for itself.
 */
#include "app/frame/GameLog.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "framework/AtomicFile.h"

namespace Moss {

GameLog::~GameLog() { Close(); }

void GameLog::SetPath(const std::filesystem::path& path, const std::filesystem::path& base) {
  std::lock_guard lock(mMutex);
  mPath = path.is_absolute() || base.empty() ? path : base / path;
}

std::filesystem::path GameLog::Path() const {
  std::lock_guard lock(mMutex);
  return mPath;
}

void GameLog::WriteHeader() {
  std::lock_guard lock(mMutex);
  // A file still open from before would leak when OpenLocked replaces mFile.
  CloseLocked();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char year[100], month[100], day[100];
  std::strftime(year, sizeof year, "%Y", &local);
  std::strftime(month, sizeof month, "%m", &local);
  std::strftime(day, sizeof day, "%d", &local);
  OpenLocked(false);
  if (!mFile) {
    // Said where it can be seen by whoever started the game from a terminal.
    if (!mPath.empty()) {
      std::fprintf(stderr, "log: cannot write %s: %s\n", mPath.c_str(), std::strerror(errno));
    }
    // If no header was written before, mHeaderWritten stays false and notes go on collecting in
    // memory.
    return;
  }
  std::fprintf(mFile, "Compile date: %s\n", kCompileDate);
  std::fprintf(mFile, "Current date: %s-%s-%s\n", year, month, day);
  std::fputs("\n\n", mFile);
  mHeaderWritten = true;
  // A new run's log starts a new allowance, counting what waited for the header.
  mNoteBytes = mWaitingNotes.size();
  mNotesCut = mNoteBytes >= kMaxNoteBytes;
  WriteLocked(mWaitingNotes);
  mWaitingNotes.clear();
}

void GameLog::Open() {
  std::lock_guard lock(mMutex);
  if (!mFile) OpenLocked(true);
}

void GameLog::Write(std::string_view text) {
  std::lock_guard lock(mMutex);
  WriteLocked(text);
}

void GameLog::Line(std::string_view text) {
  std::lock_guard lock(mMutex);
  LineLocked(text);
}

void GameLog::LineLocked(std::string_view text) {
  if (mFile) {
    WriteLocked(text);
    return;
  }
  // Appending keeps what the log already holds, and closing again leaves IsOpen as it was.
  OpenLocked(true);
  WriteLocked(text);
  CloseLocked();
}

void GameLog::Close() {
  std::lock_guard lock(mMutex);
  CloseLocked();
}

void GameLog::Note(std::string_view line) {
  std::lock_guard lock(mMutex);
  if (mNotesCut) return;
  // The cut applies before the newline, so a note takes at most kMaxNoteLineBytes + 1 bytes.
  std::string text(line.substr(0, kMaxNoteLineBytes));
  text += '\n';
  // The note that would overflow is replaced by one closing message, and later notes are dropped
  // until WriteHeader resets the allowance.
  if (mNoteBytes + text.size() > kMaxNoteBytes) {
    mNotesCut = true;
    text = "log: more problems than fit in the log; the rest are left out\n";
  }
  mNoteBytes += text.size();
  if (!mHeaderWritten) {
    mWaitingNotes += text;
    return;
  }
  LineLocked(text);
}

bool GameLog::IsOpen() const {
  std::lock_guard lock(mMutex);
  return mFile != nullptr;
}

void GameLog::OpenLocked(bool append) {
  // A folder we cannot write to, or a FIFO under the log's name, leaves the log closed; the game
  // runs on without it.
  mFile = OpenFileToWrite(mPath, append);
}

void GameLog::WriteLocked(std::string_view text) {
  if (!mFile) return;
  std::fwrite(text.data(), 1, text.size(), mFile);
  // Flushing each write hands the text to the system at once, so a crash of the game does not lose
  // it.
  std::fflush(mFile);
}

void GameLog::CloseLocked() {
  if (mFile) std::fclose(mFile);
  mFile = nullptr;
}

GameLog& TheGameLog() {
  static GameLog log;
  return log;
}

}  // namespace Moss
