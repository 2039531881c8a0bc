/*
 * Ends a run: Finish freezes the results, pays the rewards, updates the records and fills the
 * values the screen shows, and Update then reveals the waiting elements one by one. Finish sets
 * Killed before it calls TakeReward, which reads it, and TakeReward sets IsStoryMission and
 * StarStates, which the rest of Finish reads. Steps that touch the saved records are skipped while
 * Prefs is not initialised. The buttons afterwards either reload the same kind of run, at the cost
 * of energy, or leave for the menu.
 */
#include "game/screens/FinishGist.h"

#include <algorithm>

#include "core/lang/LangConverter.h"
#include "core/root/BaseA.h"
#include "core/timing/Rnd.h"
#include "core/timing/TimeScaleManager.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/meta/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/settings/Settings.h"
#include "game/app/A.h"
#include "game/books/Books.h"
#include "game/data/DailyRetentionPrefs_v1.h"
#include "game/data/DayMissionPrefs_v1.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/data/StatisticPrefs_v1.h"
#include "game/data/UserFlagsPrefs_v1.h"
#include "game/data/WeaponPrefs_v1.h"
#include "game/lang/LangKeys.h"
#include "game/missions/EnergyLogic.h"
#include "game/missions/MissionTexts.h"
#include "game/missions/TransactionManager.h"
#include "game/screens/EnergyDialogGist.h"
#include "game/screens/MissionStarsSubgist.h"
#include "game/screens/MsgGist.h"
#include "game/screens/RunReport.h"
#include "game/screens/StrobberGist.h"
#include "game/screens/UnlockWidgetSubgist.h"
#include "game/services/AnalyticsService.h"
#include "game/sound/UISoundsManager.h"

namespace game {

// The strings are the names by which templates and bindings reach these members, so renaming one
// means changing its users too. StarStates is not listed, because Finish hands it to the stars
// directly.
void FinishGist::Describe(engine::meta::Members<FinishGist>& m) {
  using T = FinishGist;
  m.Field("Killed", &T::Killed);
  m.Field("Distance", &T::Distance);
  m.Field("MoneyMultiplayer", &T::MoneyMultiplayer);
  m.Field("MissionCompleted", &T::MissionCompleted);
  m.Field("PerfectRunCompleted", &T::PerfectRunCompleted);
  m.Field("SideMissionCompleted", &T::SideMissionCompleted);
  m.Field("IsStoryMission", &T::IsStoryMission);
  m.Field("IsEndlessRun", &T::IsEndlessRun);
  m.Field("MissionReward", &T::MissionReward);
  m.Field("PerfectReward", &T::PerfectReward);
  m.Field("SideReward", &T::SideReward);
  m.Field("ZombieReward", &T::ZombieReward);
  m.Field("TotalReward", &T::TotalReward);
  m.Field("DailyEnterBonus", &T::DailyEnterBonus);
  m.Field("DailyEnterReward", &T::DailyEnterReward);
  m.Field("MissionIndex", &T::MissionIndex);
  m.Field("VideoRewardCoins", &T::VideoRewardCoins);
  m.Field("VideoRewardGems", &T::VideoRewardGems);
  m.Field("VideoStatus", &T::VideoStatus);
  m.Field("RetryAvailable", &T::RetryAvailable);
  m.Field("RecordKills", &T::RecordKills);
  m.Field("NewRecord", &T::NewRecord);
  m.Field("_missionDesc", &T::_missionDesc);
  m.Field("_perfectDesc", &T::_perfectDesc);
  m.Field("_sideDesc", &T::_sideDesc);
  m.Field("Alpha", &T::Alpha);
  m.Field("Tip", &T::Tip);
  m.Field("_enabledObjects", &T::_enabledObjects);
}

// Searched again on each call rather than cached. The result is null without a UI root, so callers
// test it.
UnlockWidgetSubgist* FinishGist::UnlockWidget() const {
  engine::GameObject* root = UIRoot();
  return root ? root->GetComponentInChildren<UnlockWidgetSubgist>(true) : nullptr;
}

MissionStarsSubgist* FinishGist::Stars() const {
  engine::GameObject* root = UIRoot();
  return root ? root->GetComponentInChildren<MissionStarsSubgist>(true) : nullptr;
}

void FinishGist::Update() {
  if (!_finished || _pending.empty()) return;
  Reveal();
}

void FinishGist::Reveal() {
  // A failed run delays every element by half a second: one with Time 1.0 appears after 1.5 s
  // instead of 1.0 s.
  const double late = MissionCompleted.Get() ? 0.0 : 0.5;
  const double now = engine::Time::unscaledTime;
  // Walks backwards so that erasing entry i does not shift the entries still to be visited.
  for (size_t i = _pending.size(); i-- > 0;) {
    const EnabledContainer& e = _pending[i];
    if (now <= _time + e.Time + late) continue;
    if (engine::GameObject* root = UIRoot())
      if (auto* go = core::FindChildWithName(*root, e.Object)) go->SetActive(true);
    // The allowance drops for each revealed element, even one without a clip. Once it reaches 0,
    // the remaining elements appear silently.
    if (availableSounds > 0) {
      --availableSounds;
      if (auto* ui = A::UISoundsManager.Get(); ui && e.Clip.clip) ui->PlayUIClip(e.Clip.clip);
    }
    // Must stay the last step for this entry, since e refers into _pending and is invalid after
    // the erase.
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Raises Alpha in a straight line over one real second: at 0.5 s it is 0.4. The loop ends before t
// reaches 1, so the last Set is what brings it to exactly 0.8.
engine::Routine FinishGist::FadeIn() {
  const double start = engine::Time::unscaledTime;
  for (double t = 0; t < 1.0; t = engine::Time::unscaledTime - start) {
    Alpha.Set(0.8f * static_cast<float>(t));
    co_await engine::WaitFrame{};
  }
  Alpha.Set(0.8f);
}

void FinishGist::HandleAwake() {
  OnButton("ButtonRetry", [this] { RetryButton(); });
  OnButton("ButtonMenu", [this] { ToMenu(); });
  OnButton("ButtonVideo", [this] { HandleWatchVideo(); });
}

EMissionState FinishGist::StarState(bool now, bool before) {
  if (!now) return EMissionState::Empty;
  return before ? EMissionState::Old : EMissionState::New;
}

std::pair<int, int> FinishGist::VideoOffer(int total, int distance, bool completed) {
  // Half the total, adjusted by distance. A total of 1000 at 1200 metres gives 500, which is below
  // 2400, so the offer is 2400 coins. A total of 5000 at 300 metres gives 2500, which is cut to
  // 2000.
  int coins = total / 2;
  if (coins < 2 * distance)
    coins = 2 * distance;  // the lower bound wins over the cap
  else if (coins > 2000)
    coins = 2000;
  // Integer division: a failed run of 350 metres offers 3 gems and one under 100 metres offers
  // none, while a completed run offers 2 at any distance.
  return {coins, completed ? 2 : distance / 100};
}

// Works out, pays and returns the run's total. Killed must already hold this run's kills. Story
// runs can earn up to three star rewards, a completed daily run earns its main task's reward, and
// an endless run is paid for kills alone.
int FinishGist::TakeReward(ERunType runType, const FinishResults& results) {
  const bool story = runType == ERunType::TryNew || runType == ERunType::Repeat;
  IsStoryMission.Set(story);
  IsEndlessRun.Set(runType == ERunType::Endless);
  MoneyMultiplayer.Set(10);
  MissionCompleted.Set(results.main);
  MissionRewardAmounts rewards;
  const int index = Global::MissionIndex;
  if (story && Prefs::IsInited()) {
    // Read before NotifyMissionFinish records this run; otherwise a star earned just now could not
    // be told from an old one.
    const MissionStars before = Prefs::Mission->GetMissionStars(index);
    PerfectRunCompleted.Set(results.perfect);
    SideMissionCompleted.Set(results.side);
    Prefs::Mission->NotifyMissionFinish(index, results.main, results.perfect, results.side);
    StarStates[0] = StarState(results.main, before.IsMainComplete);
    StarStates[1] = StarState(results.perfect, before.IsPerfectComplete);
    StarStates[2] = StarState(results.side, before.IsSideComplete);
    // If the lookup throws, rewards keeps its default amounts and the finish goes on, so the kills
    // are still paid.
    try {
      rewards = MissionsHelper::GetMissionRewards(index, StarStates[0], StarStates[1], StarStates[2]);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Finish: no rewards for mission ") + std::to_string(index) + ": " +
                         e.what());
    }
    // Finish reads this counter later for its tip, so a win on a new mission has already cleared
    // it by then.
    if (results.main && runType == ERunType::TryNew) Prefs::Mission->CurrentMissionDeadCount = 0;
  } else if (runType == ERunType::Daily && results.main && Global::HasCurrentMission() && Prefs::IsInited()) {
    const MissionParams& mission = Global::CurrentMission().Mission;
    // A mission without tasks has no main task to ask, so its reward stays at the default, yet the
    // run still counts as done.
    if (!mission.Tasks.empty()) rewards.Mission = mission.MainTask().Reward;
    ++Prefs::DayMission->CountOfDone;
    Prefs::Save(*Prefs::DayMission);
  }
  MissionReward.Set(rewards.Mission);
  PerfectReward.Set(rewards.Perfect);
  SideReward.Set(rewards.Side);
  ZombieReward.Set(4 * Killed.Get());
  // For example, 25 kills give 100, and with a mission reward of 200 the total is 300.
  int total = ZombieReward.Get() + rewards.Mission + rewards.Perfect + rewards.Side;
  // The call comes last in the condition, so it is not made while the records are missing.
  // DailyEnterReward holds the added half: a total of 300 shows a bonus of 300 and pays 600.
  if (Prefs::IsInited() && Prefs::DailyRetention->TryTakeTwiceReward()) {
    DailyEnterBonus.Set(true);
    DailyEnterReward.Set(total);
    total *= 2;
  }
  TotalReward.Set(total);
  if (Prefs::IsInited()) {
    TransactionManager::ShiftCoins(total);
    Prefs::Save(*Prefs::Mission);
  }
  return total;
}

void FinishGist::Finish(int kills, int meters, FinishResults results) {
  // The flag is set before anything is paid, so a repeated call returns without touching coins or
  // statistics.
  if (_finished) return;
  _finished = true;
  // Every element waits for its turn.
  _pending = _enabledObjects;
  // Hidden now and found again by name in Reveal, so Object must match a child's name under the
  // root. An unmatched name is skipped in both places.
  if (engine::GameObject* root = UIRoot())
    for (const EnabledContainer& e : _pending)
      if (auto* go = core::FindChildWithName(*root, e.Object)) go->SetActive(false);
  // The reveal times count from here in unscaled time, so a slowed or stopped game does not hold
  // them back.
  _time = engine::Time::unscaledTime;
  Global::RunInProgress = false;
  if (auto* dev = GetInstancedGist("DevGameGist")) dev->Deactivate();
  const ERunType runType = Global::RunType();
  // Notes which menu screen belongs to this run before either button can be pressed. An endless
  // run with EnemyTraining set leads to the bestiary.
  if (runType == ERunType::Daily)
    Global::ToScreen = EToScreen::DailyMission;
  else if (runType == ERunType::Endless)
    Global::ToScreen = Global::EnemyTraining.has_value() ? EToScreen::Bestiarium : EToScreen::EndlessScreen;
  else
    Global::ToScreen = EToScreen::Mission;
  Alpha.Set(0);
  StartRoutine(FadeIn());
  Tip.Set(core::LangConverter::Localized("Tip" + std::to_string(core::Rnd::Next(1, 11))));
  Distance.Set(meters);
  Killed.Set(kills);
  // Changed in memory only; the statistics are saved once, further down, after all their changes.
  if (Prefs::IsInited()) Prefs::Statistic->TotalDistance += meters;
  const int total = TakeReward(runType, results);
  // The offer is based on the total after any daily doubling.
  const auto [coins, gems] = VideoOffer(total, meters, results.main);
  VideoStatus.Set(static_cast<int>(EVideoStatus::Available));
  VideoRewardCoins.Set(coins);
  VideoRewardGems.Set(gems);
  if (Global::HasCurrentMission()) {
    const MissionParams& mission = Global::CurrentMission().Mission;
    if (!mission.Tasks.empty()) _missionDesc.Set(MissionTexts::GetShort(mission, true, true));
    if (mission.Tasks.size() > 1) _sideDesc.Set(MissionTexts::GetShort(mission, true, false));
  }
  _perfectDesc.Set(LangKeys::PerfectRun.ToUpper());
  const bool story = IsStoryMission.Get();
  // No retry after a won run outside the story, a try mission or enemy training. A won story
  // mission and a lost daily one can both be played again.
  RetryAvailable.Set(
      !((!story && results.main) || Global::IsTryMission() || Global::EnemyTraining.has_value()));
  MissionIndex.Set(Global::MissionIndex);
  // Only story runs have stars (the template hides the row otherwise).
  if (auto* stars = Stars()) {
    if (IsStoryMission.Get())
      stars->Init(StarStates[0], StarStates[1], StarStates[2]);
    else
      stars->Init(EMissionState::Empty, EMissionState::Empty, EMissionState::Empty);
  }
  if (auto* unlock = UnlockWidget()) unlock->Init(runType, results.main);
  if (Prefs::IsInited()) {
    const int dead = Prefs::Mission->CurrentMissionDeadCount;
    // A won TryNew run has set the counter to 0, so this tip follows failures only. The rating
    // prompt below needs a win, so the two boxes cannot both come from one run.
    if ((dead == 3 || dead == 6 || dead == 10) && Global::MissionIndex <= 10 && runType == ERunType::TryNew)
      if (MsgGist* box = MsgGist::I()) box->ShowInfo(LangKeys::Dead3Tip.ToString());
    if (results.main && Global::MissionIndex > 9 && !Prefs::UserFlags->FeedbackShowed) {
      // Marked and saved before the box opens, so the question is not repeated whatever the player
      // answers.
      Prefs::UserFlags->FeedbackShowed = true;
      Prefs::Save(*Prefs::UserFlags);
      if (MsgGist* box = MsgGist::I())
        box->ShowOkCancel(LangKeys::FeedbackUs.ToString(), [] {
          const std::string url = engine::Settings::Get(kStoreSetting, kStoreDefault);
          if (!engine::Services::OpenURL(url)) engine::Log::Warning("The store page could not be opened");
        });
    }
    if (story && Global::MissionIndex > 0) ++Prefs::Statistic->RunCount;
    if (runType == ERunType::Endless) {
      // RecordKills keeps the previous record for display. With a record of 40, a run of 40 is not
      // new; a run of 41 is, and the screen still shows 40 while 41 is stored.
      RecordKills.Set(Prefs::Statistic->EndlessRecordKills);
      NewRecord.Set(kills > RecordKills.Get());
      if (NewRecord.Get()) Prefs::Statistic->EndlessRecordKills = kills;
    }
    Prefs::Save(*Prefs::Statistic);
    AnalyticsService::EndGameLev(engine::meta::EnumName(runType),
                                 engine::meta::EnumName(Prefs::Weapon->FirstWeapon()),
                                 engine::meta::EnumName(Prefs::Weapon->SecondWeapon()), meters, kills);
    if (runType == ERunType::TryNew) {
      if (results.main) AnalyticsService::NewLevelUnlocked(Global::MissionIndex);
      if (Global::MissionIndex < 20)
        AnalyticsService::EndLevelWinOrNotWin(Global::MissionIndex, results.main);
    }
  }
  if (auto* ui = A::UISoundsManager.Get()) {
    const SoundClip& clip =
        results.main ? Books::SoundEffects().FinishScreenDone : Books::SoundEffects().FinishScreenFail;
    if (clip.clip) ui->PlayUIClip(clip.clip);
  }
  Distance.Set(meters);
  // Limits the reveal sounds; Reveal uses this up one element at a time.
  availableSounds = story ? 4 : 2;
  RunReport& report = RunReport::Current();
  // Added to the report's sum, not written over it.
  report.coins += total;
}

void FinishGist::RetryButton() {
  // TryConsumeEnergy both tests and spends, so it must run once per press. If it fails, the energy
  // dialog opens and this screen stays; without the energy logic the retry costs nothing.
  if (core::BaseA::HasLogic<EnergyLogic>() && !core::BaseA::Logic<EnergyLogic>().TryConsumeEnergy()) {
    ActivateAddon<EnergyDialogGist>();
    return;
  }
  // The time scale and the pause flag are global, so they are reset before loading or they would
  // carry over into the new run.
  core::TimeScaleManager::SetGameScale(1);
  Global::Pause = false;
  // Relies on the values Finish stored; a run that is neither endless nor story is reloaded as the
  // daily one.
  if (IsEndlessRun.Get())
    Global::LoadEndless();
  else if (IsStoryMission.Get())
    Global::LoadMissionByIndex(MissionIndex.Get());
  else
    Global::LoadDaily();
}

void FinishGist::ToMenu() {
  // A second press must not start another LeaveToMenu while the first is still waiting.
  if (_leaving) return;
  _leaving = true;
  StartRoutine(LeaveToMenu());
}

engine::Routine FinishGist::LeaveToMenu() {
  // The blank cover first, so the finish screen is gone while the menu loads.
  if (BaseGist* parent = Parent()) parent->SwitchSubState<StrobberGist>();
  // Gives the cover a frame before the menu load begins.
  co_await engine::WaitFrame{};
  Global::ToMenu();
}

void FinishGist::HandleWatchVideo() {
  // VideoStatus is left unchanged, so a further press shows the box again.
  if (VideoStatus.Get() != static_cast<int>(EVideoStatus::Available)) return;
  if (MsgGist* box = MsgGist::I()) box->ShowInfo(LangKeys::VideoRewardUnvailable.ToString());
}

}  // namespace game
