/*
 * Turns a mission's tasks into display text, icon names and description keys. MakeMission fills in
 * the main task and then has GenerateDescKey choose a key from it; GetBrief later looks that key
 * up and fills in its placeholders. GetShort and GetNeededNDesc work on either task through
 * TaskOf, which answers null for a side task the mission lacks. The placeholder "#1" means the
 * number in a briefing but the quoted Z in a short text.
 */
#include "game/missions/MissionTexts.h"

#include <cmath>

#include "core/lang/LangConverter.h"
#include "core/timing/Rnd.h"
#include "game/data/Extensions.h"

namespace game {

namespace {

// The colour must not begin with 1 or 2: GetBrief inserts this tag before replacing "#1" and "#2",
// and would then replace part of the tag.
const char* kOpen = "<color=#f5f>";
const char* kClose = "</color>";

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // An empty search text is found at every position, so the loop would not end.
  if (what.empty()) return;
  // Searching resumes after the inserted text, so a replacement that contains the searched text is
  // not replaced again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

long RoundHalfEven(float v) { return std::lrint(v); }  // the default rounding mode: halves to even

// The pointer refers into the mission and is valid only as long as the mission is.
const MissionTask* TaskOf(const MissionParams& m, bool forMainTask) {
  if (forMainTask) return &m.MainTask();
  return m.SideTask ? &*m.SideTask : nullptr;
}

}  // namespace

MissionParams MakeMission(EMissionType type, int reward, float n, std::string z) {
  MissionParams m;
  m.Tasks.emplace_back(type, n, std::move(z), reward);
  // Comes after the task is added, since the key is chosen from the main task.
  m.DescKey = MissionTexts::GenerateDescKey(m);
  return m;
}

namespace MissionTexts {

std::string GetBrief(const MissionParams& m) {
  using core::LangConverter;
  std::string text = LangConverter::Localized(m.DescKey);
  ReplaceAll(text, "<H>", kOpen);
  ReplaceAll(text, "</H>", kClose);
  const MissionTask& main = m.MainTask();
  // An N of 45 appears as 45 between the colour tags; the Z below is inserted as stored, without a
  // language lookup.
  ReplaceAll(text, "#1", kOpen + std::to_string(RoundHalfEven(main.NeededN)) + kClose);
  ReplaceAll(text, "#2", kOpen + std::string("\"") + main.NeededZ + "\"" + kClose);
  return text + " " + LangConverter::Localized(m.EndDescKey);
}

std::string GetShort(const MissionParams& m, bool includeAim, bool forMainTask) {
  using core::LangConverter;
  const MissionTask* task = TaskOf(m, forMainTask);
  if (!task) return {};
  std::string templ, insert;
  // A kill task that names a weapon has its own template, and the weapon name is looked up in the
  // language too.
  if (task->MissionType == EMissionType::KillNZombiesUseZWeapon && !task->NeededZ.empty()) {
    templ = LangConverter::Localized("ShortKillNZombiesUseZWeapon");
    insert = "\"" + LangConverter::Localized(task->NeededZ) + "\"";
  } else {
    templ = ShortDesc(task->MissionType);
    if (!task->NeededZ.empty()) {
      std::string z = task->MissionType == EMissionType::DestroyNByZType
                          ? LangConverter::Localized(task->NeededZ)
                          : task->NeededZ;
      insert = "\"" + z + "\"";
    }
  }
  // With no Z the insert is empty, which removes the placeholder from the text.
  ReplaceAll(templ, "#1", insert);
  if (includeAim && task->MissionType != EMissionType::RunToCarNDistance)
    templ += ": " + std::to_string(RoundHalfEven(task->NeededN));
  return templ;
}

int GetNeededNDesc(const MissionParams& m, bool forMainTask) {
  const MissionTask* task = TaskOf(m, forMainTask);
  if (!task) return 0;
  if (task->MissionType == EMissionType::RunToCarNDistance) return 1;
  // Halves go to the even number: 22.5 shows 22 and 23.5 shows 24.
  return static_cast<int>(RoundHalfEven(task->NeededN));
}

std::string GetIcon(const MissionParams& m) {
  const MissionTask& t = m.MainTask();
  switch (t.MissionType) {
    case EMissionType::KillNZombiesUseZWeapon:
      return t.NeededZ.empty() ? "kill_x_1" : "use_gun";
    case EMissionType::BlowNZombies:
      return "use_tele_perk";
    case EMissionType::TakeNAmmoBoxes:
      return "collect";
    case EMissionType::GiveNDamage:
    case EMissionType::DestroyNByZType:
      return "kill_x_1";
    case EMissionType::DoubleKillsN:
      return "kill_x_2";
    // Takes the remaining types, among them walking, fog, the run to the car and kills from
    // shelters.
    default:
      return "run";
  }
}

std::string GenerateDescKey(const MissionParams& m) {
  const MissionTask& t = m.MainTask();
  switch (t.MissionType) {
    case EMissionType::KillNZombiesUseZWeapon:
      return t.NeededZ.empty() ? "ShortKillNZombies" : "ShortKillNZombiesUseZWeapon";
    case EMissionType::TakeNAmmoBoxes:
      return "ShortCollectNBoxes";
    case EMissionType::WalkNMeters:
      // The walking key is drawn at random, so two calls for the same mission may differ; keep the
      // stored DescKey to keep the text.
      return GetRandomDesc({"WalkNMeters1", "WalkNMeters2"});
    case EMissionType::GiveNDamage:
      return "ShortGiveDamage";
    case EMissionType::DoubleKillsN:
      return "ShortDoubleKills";
    case EMissionType::DestroyNByZType:
    case EMissionType::RunToCarNDistance:
      return "ShortRunToCar";
    default:
      // The enum name itself is the key, so renaming such a type also changes the language key it
      // needs.
      return std::string(engine::meta::EnumName(t.MissionType));
  }
}

std::string GetRandomDesc(const std::vector<std::string>& keys) {
  // With no keys there is no valid index to draw.
  if (keys.empty()) return {};
  return keys[static_cast<size_t>(core::Rnd::Next(0, static_cast<int>(keys.size())))];
}

}  // namespace MissionTexts

}  // namespace game
