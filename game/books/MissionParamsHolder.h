#pragma once
// The design data of one story mission, one asset per entry in Books/Mission/<number>, and the
// mission record that generated missions use too. The texts, icons and rewards built from them
// live in game/missions; the book module needs no gameplay module.
#include <optional>
#include <string>
#include <vector>

#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "game/data/EBriefPersone.h"
#include "game/data/EEnviroment.h"
#include "game/data/EFieldObject.h"
#include "game/data/EMissionType.h"
#include "game/data/ESpawnZone.h"
#include "game/data/EWeapon.h"

namespace game {

// One task of a mission: what to do, how much of it, its qualifier and its reward in coins.
struct MissionTask {
  EMissionType MissionType = EMissionType::Free;
  float NeededN = 0;
  std::string NeededZ;  // a weapon name (type 1), an EFieldObject name (type 10), else empty
  int Reward = 0;

  MissionTask() = default;
  MissionTask(EMissionType type, float n, std::string z, int reward)
      : MissionType(type), NeededN(n), NeededZ(std::move(z)), Reward(reward) {}

  static void Describe(engine::meta::Members<MissionTask>& m) {
    m.Field("MissionType", &MissionTask::MissionType);
    m.Field("NeededN", &MissionTask::NeededN);
    m.Field("NeededZ", &MissionTask::NeededZ);
    m.Field("Reward", &MissionTask::Reward);
  }
};

// A fixed object placed when the run starts: a template path and its position.
struct SpawnObjects {
  std::string SpawnObject;
  glm::vec3 Coord{0.0f};
  static void Describe(engine::meta::Members<SpawnObjects>& m) {
    m.Field("SpawnObject", &SpawnObjects::SpawnObject);
    m.Field("Coord", &SpawnObjects::Coord);
  }
};

// One scripted group of a mission: Count objects of a kind in the used thirds (Left, Center, Right) and
// depth of half block HalfBlockIndex along the street.
struct MobWave {
  int HalfBlockIndex = 0;
  int Count = 1;
  bool Left = false, Center = false, Right = false;
  EFieldObject FieldObject = EFieldObject::Man;
  ESpawnDepth Depth = ESpawnDepth::Both;
  bool SameHalfBlock = false;  // designer's flag

  // The lane pattern of the used thirds (none at all gives __X).
  ESpawnZone LocationType() const {
    if (Left && Center && Right) return ESpawnZone::XXX;
    if (Left && Center) return ESpawnZone::XXO;
    if (Center && Right) return ESpawnZone::OXX;
    if (Left && Right) return ESpawnZone::XOX;
    if (Left) return ESpawnZone::XOO;
    if (Center) return ESpawnZone::OXO;
    return ESpawnZone::OOX;
  }
  static void Describe(engine::meta::Members<MobWave>& m) {
    m.Field("HalfBlockIndex", &MobWave::HalfBlockIndex);
    m.Field("Count", &MobWave::Count);
    m.Field("Left", &MobWave::Left);
    m.Field("Center", &MobWave::Center);
    m.Field("Right", &MobWave::Right);
    m.Field("FieldObject", &MobWave::FieldObject);
    m.Field("Depth", &MobWave::Depth);
    m.Field("SameHalfBlock", &MobWave::SameHalfBlock);
  }
};

struct MissionParams {
  std::vector<MissionTask> Tasks;  // the first is the main task
  std::optional<MissionTask> SideTask;
  std::vector<game::SpawnObjects> SpawnObjects;
  std::string Spawner = "Normal";
  EEnviroment Enviroment = EEnviroment::Test;
  bool ZombieIsAggressive = false;
  int RandomSeed = 0;  // 0 or less: a random street
  std::string DescKey;
  std::string EndDescKey;
  bool IsWeaponOverride = false;
  EWeapon Weapon1Override = EWeapon::Thumper;
  EWeapon Weapon2Override = EWeapon::Thumper;

  // The first task; an empty (Free) task is added first when there is none.
  MissionTask& MainTask();
  const MissionTask& MainTask() const;
  bool IsNight() const;
  bool IsSideTask() const { return SideTask.has_value(); }

  static void Describe(engine::meta::Members<MissionParams>& m) {
    using T = MissionParams;
    m.Field("Tasks", &T::Tasks);
    m.Field("SideTask", &T::SideTask);
    m.Field("SpawnObjects", &T::SpawnObjects);
    m.Field("Spawner", &T::Spawner);
    m.Field("Enviroment", &T::Enviroment);
    m.Field("ZombieIsAggressive", &T::ZombieIsAggressive);
    m.Field("RandomSeed", &T::RandomSeed);
    m.Field("DescKey", &T::DescKey);
    m.Field("EndDescKey", &T::EndDescKey);
    m.Field("IsWeaponOverride", &T::IsWeaponOverride);
    m.Field("Weapon1Override", &T::Weapon1Override);
    m.Field("Weapon2Override", &T::Weapon2Override);
  }

 private:
  mutable std::vector<MissionTask> _emptyMain;  // backs the const MainTask of a mission without tasks
};

struct MissionParamsHolder {
  EBriefPersone Persone = EBriefPersone::Standart;
  EFieldObject InsteadPersone = EFieldObject::Man;
  MissionParams Mission;
  int PerfectRunReward = 0;
  std::vector<MobWave> BuiltInWaves;
  std::vector<std::string> BlockPresetsInfo;  // designer notes
  std::vector<std::string> ComicPages;        // comic page sprite names, shown before the mission

  bool IsComicExist() const { return !ComicPages.empty(); }
  // The weapon of the first built-in wave of weapon boxes (none without such a wave).
  std::optional<EWeapon> GetWeaponSpawn() const;

  static void Describe(engine::meta::Members<MissionParamsHolder>& m) {
    using T = MissionParamsHolder;
    m.Field("Persone", &T::Persone);
    m.Field("InsteadPersone", &T::InsteadPersone);
    m.Field("Mission", &T::Mission);
    m.Field("PerfectRunReward", &T::PerfectRunReward);
    m.Field("BuiltInWaves", &T::BuiltInWaves);
    m.Field("BlockPresetsInfo", &T::BlockPresetsInfo);
    m.Field("ComicPages", &T::ComicPages);
  }
};

}  // namespace game
