#pragma once
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace Moss {

// "log.txt": a short trace of start-up, loading and display changes, so that a failed start on a
// player's machine can be read back from the file. Truncated once per run by WriteHeader, appended
// to afterwards. The main thread and the loading thread share it; every operation runs under one
// lock so that one thread's Line() never closes the file while the other is writing.
class GameLog {
 public:
  GameLog() = default;
  ~GameLog();
  GameLog(const GameLog&) = delete;
  GameLog& operator=(const GameLog&) = delete;

  // Resolved once to an absolute path, so the header and every later line reach the same file even
  // after start-up changes the current folder.
  void SetPath(const std::filesystem::path& path, const std::filesystem::path& base);
  std::filesystem::path Path() const;

  void WriteHeader();                 // truncates the file and writes the header; stays open
  void Open();                        // opens for appending
  void Write(std::string_view text);  // writes and flushes while open; nothing while closed
  void Line(std::string_view text);   // Write while open; else open, write, close
  void Close();
  bool IsOpen() const;

  // A line from the game's checks (a file refused and why, a save that failed), given without its
  // line feed. Every such line reaches the log, so a player's log.txt says what went wrong; those
  // that come before the header wait in memory until it is written. A run writes at most
  // kMaxNoteBytes of them (each line cut to kMaxNoteLineBytes), then says the rest were left out,
  // so a flood of damaged files cannot fill the disk.
  void Note(std::string_view line);
  static constexpr size_t kMaxNoteBytes = 64 * 1024;
  static constexpr size_t kMaxNoteLineBytes = 1024;

 private:
  void OpenLocked(bool append);
  void WriteLocked(std::string_view text);
  void LineLocked(std::string_view text);
  void CloseLocked();

  mutable std::mutex mMutex;
  std::filesystem::path mPath;  // none until set: never a file in whatever folder is current
  std::FILE* mFile = nullptr;
  bool mHeaderWritten = false;
  std::string mWaitingNotes;  // noted before the header
  size_t mNoteBytes = 0;
  bool mNotesCut = false;
};

// The one log of the running game.
GameLog& TheGameLog();

// The build date the header names.
inline constexpr const char* kCompileDate = "Apr 16 2007";

}  // namespace Moss
