// Reading the brick types and the level files into the manager's pools.
#include <string>
#include <vector>

#include "framework/DDImage.h"
#include "framework/Log.h"
#include "framework/Random.h"
#include "game/BrickManager.h"
#include "game/BrickTypeFile.h"
#include "game/LevelFile.h"
#include "game/TextScanner.h"

namespace Moss {
namespace {

// Cels side by side in one row of a debris or dust picture; LoadSheet cuts both kinds with this
// count.
constexpr int kDebrisCels = 6;

// Debris pictures already loaded during one reading of the type file, by full name.
struct DebrisCacheEntry {
  std::string Name;
  // Both pictures are borrowed: the first type that loaded the name owns them. Either may be null
  // after a failed load, which is cached too, so later types do not try again.
  Image* Debris;
  Image* Dust;
};

Image* LoadSheet(BrickHost& host, const std::string& name) {
  DDImage* picture = host.LoadPicture(name);
  if (picture != nullptr) picture->SetCelGrid(kDebrisCels, 1);
  return picture;
}

}  // namespace

// Reset comes first because the level's bricks point into mTypes and use the pictures deleted
// here.
void BrickManager::FreeBrickTypeImages() {
  Reset();
  for (int i = 0; i < kMaxTypes; ++i) {
    BrickType& type = mTypes[i];
    // A slot with a falling-bonus picture borrowed it from the host in LoadBrickTypes, so it must
    // not be deleted here.
    if (BonusPictureOfType(i) == BonusKind::None) {
      for (Image*& picture : type.Pictures) delete picture;
    }
    // Several types may share one debris and dust pair. Only the type that loaded it has the flag
    // set, so each picture is deleted once.
    if (type.OwnsDebrisPictures) {
      delete type.Debris;
      delete type.Dust;
    }
    type.Clear();
  }
  mTypeCount = 0;
}

// The old types are gone before the new file is read, so a failure leaves no types and the reason
// in mLoadError. The prefix is kept for LoadLevel.
bool BrickManager::LoadBrickTypes(const std::string& prefix) {
  FreeBrickTypeImages();
  mDataPrefix = prefix;
  const std::string path = prefix + "bricks.tps";
  std::string text;
  std::vector<BrickTypeRecord> records;
  std::string error;
  if (!ReadDataFile(path, text, error)) {
    mLoadError = "\"" + path + "\" " + error;
  } else if (!ParseBrickTypes(text, records, error)) {
    mLoadError = "\"" + path + "\" is damaged: " + error;
  }
  // Success is judged by the error text, not by the return values, so both readers have to fill it
  // when they fail.
  if (!error.empty()) {
    LogLine("Brick types not loaded: " + mLoadError + "\n");
    return false;
  }
  std::vector<DebrisCacheEntry> cache;
  for (size_t i = 0; i < records.size(); ++i) {
    const BrickTypeRecord& record = records[i];
    BrickType& type = mTypes[i];
    type = record.Shape;
    const BonusKind bonusPicture = BonusPictureOfType(static_cast<int>(i));
    if (bonusPicture != BonusKind::None) {
      type.Pictures[0] = mHost->FallingBonusPicture(bonusPicture);
    } else {
      // One picture for each hit point: a type with 3 hit points loads the names ending in _0, _1
      // and _2. A picture that fails to load is logged and stays null, and the load still
      // succeeds; the drawing code checks the first picture for null.
      for (int j = 0; j < type.HitPoints; ++j) {
        type.Pictures[j] =
            mHost->LoadPicture(prefix + record.PictureName + "_" + std::to_string(j));
        if (type.Pictures[j] == nullptr) LogLine("Could not load brick image\n");
      }
    }
    if (type.DebrisCount > 0) {
      const std::string name = prefix + record.DebrisName;
      const DebrisCacheEntry* found = nullptr;
      for (const DebrisCacheEntry& entry : cache) {
        if (entry.Name == name) found = &entry;
      }
      // The pointer into the cache is used up before the vector can grow, since entries are added
      // only in the other branch.
      if (found != nullptr) {
        type.Debris = found->Debris;
        type.Dust = found->Dust;
        type.OwnsDebrisPictures = false;
      } else {
        type.Debris = LoadSheet(*mHost, name);
        type.Dust = LoadSheet(*mHost, name + "dust");
        type.OwnsDebrisPictures = true;
        cache.push_back({name, type.Debris, type.Dust});
      }
    }
  }
  mTypeCount = static_cast<int>(records.size());
  mLoadError.clear();
  return true;
}

// Needs LoadBrickTypes first, for the prefix and the types. The old level is dropped before the
// file is read, so a failure leaves an empty level, with mLevelStatus telling an unreadable file
// from a damaged one.
bool BrickManager::LoadLevel(int number, bool bonus) {
  Reset();
  mFrogCount = 0;
  mBrickCount = mHolderCount = 0;
  const std::string path = LevelFileName(mDataPrefix, number, bonus);
  std::string text, error;
  if (!ReadDataFile(path, text, error)) {
    mLevelStatus = LevelStatus::kMissing;
    mLoadError = "\"" + path + "\" " + error;
    LogLine("Level not loaded: " + mLoadError + "\n");
    return false;
  }
  LevelFile level;
  if (!ParseLevelFile(text, level, error) || !BuildLevel(level, number, bonus, error)) {
    Reset();
    mBrickCount = mHolderCount = mFrogCount = 0;
    mLevelStatus = LevelStatus::kRejected;
    mLoadError = "\"" + path + "\" is damaged: " + error;
    LogLine("Level not loaded: " + mLoadError + "\n");
    return false;
  }
  mLevelStatus = LevelStatus::kLoaded;
  mLoadError.clear();
  return true;
}

// Some bricks of an ordinary level start weaker, more often in the first areas.
void BrickManager::WeakenByArea(Brick& brick) {
  const int flags = brick.Type->Flags;
  if (flags == BrickFlags::kSwitch || flags == BrickFlags::kSignalOnly ||
      flags == BrickFlags::kForcedOnly || brick.HitPoints <= 1) {
    return;
  }
  const int area = mHost->GetCurrentArea();
  // One brick in 4, 5 or 6 is weakened. In area 0 a brick with 3 hit points drops to 2 about once
  // in 6 times and to 1 about once in 12.
  const int odds = area <= 0 ? 4 : area == 1 ? 5 : 6;
  if (Rand() % odds != 0) return;
  --brick.HitPoints;
  // The check keeps the last hit point: a brick that began with 2 loses one at most.
  if (brick.HitPoints > 1 && Rand() % 3 == 0) --brick.HitPoints;
}

// The first rule that applies wins: flags that forbid a bonus, then the type's fixed bonus, then
// the types that carry none, then the level file's choice, and last a random draw.
BonusKind BrickManager::ChooseBonus(int typeIndex, const Brick& brick, int fileBonus,
                                    int number) const {
  const int flags = brick.Type->Flags;
  if (flags & (BrickFlags::kSwitch | BrickFlags::kSignalOnly | BrickFlags::kNoCollision)) {
    return BonusKind::None;
  }
  switch (typeIndex) {
    case BrickTypeSlot::kBonusBrickFirst: return BonusKind::PointsSmall;
    case BrickTypeSlot::kBonusBrickFirst + 1: return BonusKind::PointsMedium;
    case BrickTypeSlot::kBonusBrickLast: return BonusKind::PointsLarge;
    case BrickTypeSlot::kPointsSmall: return BonusKind::PointsSmall;
    case BrickTypeSlot::kPointsMedium: return BonusKind::PointsMedium;
    case BrickTypeSlot::kPointsMediumB: return BonusKind::PointsMedium;
    case BrickTypeSlot::kPointsLarge: return BonusKind::PointsLarge;
    case BrickTypeSlot::kExtraLife: return BonusKind::ExtraLife;
    default: break;
  }
  if (typeIndex >= BrickTypeSlot::kNoBonusFirst && typeIndex <= BrickTypeSlot::kNoBonusLast) {
    return BonusKind::None;
  }
  // The level file's number, range-checked by its reader.
  if (fileBonus != -1) return static_cast<BonusKind>(fileBonus);
  constexpr int kNoRandomBonus = BrickFlags::kNoCollision | BrickFlags::kForcedOnly |
                                 BrickFlags::kAlwaysDamaged | BrickFlags::kRingDebris;  // 0x8d
  // The draw stands first in the test, so it is consumed for each brick that gets this far, even
  // one its flags or path then rule out. PathCount must already be set.
  if (Rand() % 6 == 0 && (flags & kNoRandomBonus) == 0 && brick.PathCount == 1) {
    // A points kind, or on later levels also a coin.
    return static_cast<BonusKind>(number == 0 ? Rand() % 3 : Rand() % 4);
  }
  return BonusKind::None;
}

// The types are checked before anything is changed. The breakable and holder counts are only added
// to here, so the caller must reset them first.
bool BrickManager::BuildLevel(const LevelFile& level, int number, bool bonus, std::string& error) {
  if (!CheckLevelTypes(level, mTypes, mTypeCount, error)) return false;
  const int count = static_cast<int>(level.Records.size());
  int nextWitch = 0;
  // The pools fill from their first slot whatever was built before, never past their ends.
  mBrickCount = count;
  mFrogCount = mHolderCount = 0;
  for (int i = 0; i < count; ++i) {
    const LevelRecord& r = level.Records[i];
    // A frog's record still uses up its brick slot, which is not filled, because links and holders
    // find bricks by record number.
    if (r.IsFrog()) {
      const float ox = kLevelOffset, oy = kLevelOffset;
      const float x2 = r.HasSecondPoint ? r.X2 : r.X, y2 = r.HasSecondPoint ? r.Y2 : r.Y;
      const int on = RecordOrNone(r.Brick, count);
      Frog& frog = mFrogs[mFrogCount++];
      frog.Init(static_cast<FrogKind>(r.FrogKind()), r.X + ox, r.Y + oy, x2 + ox, y2 + oy,
                on >= 0 ? &mBricks[on] : nullptr);
      frog.Manager = this;
      continue;
    }
    Brick& brick = mBricks[i];
    // Replaces the whole slot, so it has to come before the fields set below.
    brick = Brick(&mTypes[r.Type], this);
    if (brick.Type->IsBreakable()) ++mBreakableLeft;
    if (!bonus) WeakenByArea(brick);
    const bool bonusBrick =
        r.Type >= BrickTypeSlot::kBonusBrickFirst && r.Type <= BrickTypeSlot::kBonusBrickLast;
    brick.PathCount = r.PathCount;
    for (int p = 0; p < r.PathCount; ++p) {
      // Bonus bricks are drawn with the falling-bonus pictures, centred in their cell.
      brick.Path[p].X = r.Path[p][0] + kLevelOffset + (bonusBrick ? 8 : 0);
      brick.Path[p].Y = r.Path[p][1] + kLevelOffset + (bonusBrick ? 16 : 0);
    }
    brick.SetPosition(brick.Path[0].X, brick.Path[0].Y);
    brick.Speed = r.Speed;
    const int link = RecordOrNone(r.Link, count);
    // The linked brick may come later in the file and not be built yet; only its address is taken
    // here, and the slots do not move.
    brick.Link = link >= 0 ? &mBricks[link] : nullptr;
    brick.LinkSignal = r.Signal;
    // Only logged: the value goes on to ChooseBonus like any other.
    if (r.Bonus == 2) LogLine("What the heck?\n");
    brick.Bonus = ChooseBonus(r.Type, brick, r.Bonus, number);
    brick.OneWay = r.OneWay;
    brick.NoPick = r.NoPick;
    const int behaviour = brick.Type->Behaviour;
    if (behaviour == BrickBehaviour::kRestoringWitch ||
        behaviour == BrickBehaviour::kChasingWitch) {
      mWitches[nextWitch++].Attach(&brick, behaviour == BrickBehaviour::kRestoringWitch
                                               ? WitchKind::Restoring
                                               : WitchKind::Chasing);
    } else if (brick.PathCount == 1) {
      // Standing bricks start dirty so that the first RedrawDirtyBricks puts them in the static
      // layer. Witch bricks and moving ones stay out of it.
      brick.Dirty = true;
    }
  }
  // Holders come after the loop, when the bricks they refer to have been built.
  for (const LevelHolderRecord& h : level.Holders) {
    const int on = RecordOrNone(h.Brick, count);
    mHolders[mHolderCount++].Setup(static_cast<BonusKind>(h.Kind), on >= 0 ? &mBricks[on] : nullptr,
                                   h.X + kLevelOffset, h.Y + kLevelOffset);
    ++mHoldersLeft;
  }
  // The number logged counts records, frogs included.
  LogLine("brickcount: " + std::to_string(count) + "\n");
  return true;
}

}  // namespace Moss
