/*
 * Builds a complete small town on disk and in memory for the building tests. The constructor
 * resets the state shared between tests (ini cache, work sounds, worker skin), writes scripts and
 * icon lists into the test's folder, and only then loads animations and child templates that refer
 * to them. A test next writes its map file and turns a section into objects, either through the
 * factory or by adopting an object it made itself. Both paths add the whole family to the map
 * before setting up its members. The destructor empties the map and resets the shared state again,
 * so that tests do not depend on their order.
 */
#include "tests/game/map/buildings/building_world.h"

#include "engine/sys/ini.h"
#include "game/core/economy/resource_names.h"
#include "game/core/level/level_lifecycle.h"
#include "game/map/buildings/work_sound_list.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map.h"
#include "game/map/core/object_factory.h"
#include "game/core/util/name_hash.h"

namespace buildingtest {

namespace {

// The building animations are appended to the workers' own, so one load covers both. The ids are
// the link to the texts below: a section's anim0=MNormal or a layer's anim=MWork has to match an
// id here exactly, so rename them together.
std::vector<std::string> TownAnimations() {
  std::vector<std::string> all = workertest::WorldAnimations();
  for (const char* element : {
           R"(<Animation id="BuildDust" path="bdust.tga" frames="3" period="300" isLoop="1"/>)",
           R"(<Animation id="Building_Frozen1" path="frozen1.tga"/>)",
           R"(<Animation id="Building_Frozen2" path="frozen2.tga"/>)",
           R"(<Animation id="Building_Meteor" path="meteor.tga" frames="4" period="400" isLoop="0"/>)",
           R"(<Animation id="MNormal" path="normal.tga" isLoop="1"/>)",
           R"(<Animation id="MBroken" path="broken.tga" isLoop="1"/>)",
           R"(<Animation id="MSite" path="site.tga" isLoop="1"/>)",
           R"(<Animation id="MFire" path="fire_look.tga" isLoop="1"/>)",
           R"(<Animation id="MUpgrade" path="upgrade.tga" isLoop="1"/>)",
           R"(<Animation id="MIdle" path="idle.tga" frames="4" period="800" isLoop="1"/>)",
           R"(<Animation id="MIdle2" path="idle2.tga" frames="4" period="800" isLoop="1"/>)",
           R"(<Animation id="MWork" path="work_layer.tga" frames="4" period="800" isLoop="1"/>)",
           R"(<Animation id="MFlame" path="flame.tga" frames="2" period="400" isLoop="1"/>)",
           R"(<Animation id="MJoy" path="joy.tga" frames="4" period="800" isLoop="1"/>)",
           R"(<Animation id="PlaceA" path="place_a.tga"/>)",
           R"(<Animation id="PlaceB" path="place_b.tga"/>)",
           R"(<Animation id="PlaceC" path="place_c.tga"/>)",
           R"(<Animation id="PlaceD" path="place_d.tga"/>)",
           R"(<Animation id="FireBurn" path="burn.tga" frames="4" period="400" isLoop="1"/>)",
           R"(<Animation id="FireDie" path="die.tga" frames="4" period="800" isLoop="0"/>)",
           R"(<Animation id="MWait" path="wait.tga" frames="2" period="400" isLoop="1"/>)",
           R"(<Animation id="MBonus" path="bonus.tga" isLoop="1"/>)",
           R"(<Animation id="BonusEffectADD" path="flash.tga" frames="5" period="500" isLoop="0"/>)",
           R"(<Animation id="MStage1" path="stage1.tga" isLoop="1"/>)",
           R"(<Animation id="MStage2" path="stage2.tga" isLoop="1"/>)",
           R"(<Animation id="MStage3" path="stage3.tga" isLoop="1"/>)",
           R"(<Animation id="MPupil" path="pupil.tga" frames="4" period="400" isLoop="1"/>)",
           R"(<Animation id="MPatient" path="patient.tga" frames="2" period="400" isLoop="1"/>)",
           R"(<Animation id="MBarFrame" path="bar_frame.tga"/>)",
       }) {
    all.push_back(element);
  }
  return all;
}

// The layers' script: every state, a back and a front layer, a cycling layer and a joy sound.
std::string MillScript(const char* idle) {
  // Each state section lists its layers by number, and each layer section names an animation. Only
  // the animation of LIdle depends on the argument: MillScript("MIdle") and MillScript("MIdle2")
  // differ in that single line, so a test can tell the two skins apart by their idle layer.
  return std::string("[Idle]\nperiod=800\n1=LIdle\n[LIdle]\nanim=") + idle +
         "\nlayer=1\ntimeMin=0\ntimeMax=1\nisCycle=1\n"
         "[WorkerOperation]\nperiod=800\n1=LWork\n[WorkerOperation2]\nperiod=800\n1=LWork\n"
         "[LWork]\nanim=MWork\nlayer=-1\ntimeMin=0\ntimeMax=1\n"
         "[Fire]\nperiod=400\n1=LFlameBack\n2=LFlameFront\n"
         "[LFlameBack]\nanim=MFlame\nlayer=-2\ntimeMin=0\ntimeMax=1\nisCycle=1\n"
         "[LFlameFront]\nanim=MFlame\nlayer=2\ntimeMin=0\ntimeMax=1\nisCycle=1\n"
         "[FireDying]\nperiod=400\n1=LFlameFront\n"
         "[WorkerJoy]\nperiod=800\n1=LJoy\nsounds=SJoy\n[LJoy]\nanim=MJoy\nlayer=3\ntimeMin=0\ntimeMax=1\nisCycle=1\n"
         "[SJoy]\nsound0=JoyCheer\nanim0=0\nframe0=0\nnum0=1\n"
         "[WorkerWait1]\nperiod=600\n1=LWait\n[WorkerWait2]\nperiod=900\n1=LWait\n"
         "[LWait]\nanim=MWait\nlayer=4\ntimeMin=0\ntimeMax=1\nisCycle=1\n";
}

// The school's, hospital's and factory's states beyond the mill's: the idle alternation, the
// pupil's success and failure, a patient lying in and its treatment.
std::string WorksScript() {
  // Appending works only while the added section names differ from those in MillScript. The new
  // layers also use numbers the mill leaves free (5, 6, 7 and -7), so a test that finds a layer by
  // its number meets just one.
  return MillScript("MIdle") +
         "[Idle2]\nperiod=1000\n1=LIdle2\n[LIdle2]\nanim=MIdle2\nlayer=5\ntimeMin=0\ntimeMax=1\nisCycle=1\n"
         "[WorkerSuccess]\nperiod=1200\n1=LPupil\n[WorkerFailure]\nperiod=800\n1=LPupil\n"
         "[LPupil]\nanim=MPupil\nlayer=6\ntimeMin=0\ntimeMax=1\nisCycle=1\n"
         "[WorkerIll]\nperiod=400\n1=LPatient\n[Shaman]\nperiod=1000\n1=LPatientBack\n"
         "[LPatient]\nanim=MPatient\nlayer=7\ntimeMin=0\ntimeMax=1\nisCycle=1\n"
         "[LPatientBack]\nanim=MPatient\nlayer=-7\ntimeMin=0\ntimeMax=1\nisCycle=1\n";
}

// The bonuses a building produces and the test's score bonus, with their icon lists.
const char* const kBonuses =
    "[Wood]\ntype=bonus\nsubType=wood\nresource=Wood\nresourceValue=1\nboundXS=10\nboundYS=10\nsupportY=20\n"
    "anim0=MBonus\nPerson_Get_Resource_Time=500\nchildScript=data/bonus/icons.ini\n"
    "[Stone]\ntype=bonus\nsubType=stone\nresource=Stone\nresourceValue=1\nboundXS=10\nboundYS=10\nsupportY=20\n"
    "anim0=MBonus\nPerson_Get_Resource_Time=500\nchildScript=data/bonus/icons.ini\n"
    "[Diamond]\ntype=bonus\nsubType=diamond\nscore=100\nboundXS=10\nboundYS=10\nsupportY=20\nanim0=MBonus\n"
    "Person_Get_Resource_Time=500\nchildScript=data/bonus/icons.ini\n"
    "[Honey]\ntype=building\nsubType=waterTower\nchildScript=data/buildings/icons.ini\n";

// The list names are the subType words of the bonuses: subType=wood pairs with [wood]. All three
// lists share the one BHint icon.
const char* const kBonusIcons =
    "[wood]\nisList=1\n1=BHint\n[stone]\nisList=1\n1=BHint\n[diamond]\nisList=1\n1=BHint\n"
    "[BHint]\ntype=icon\nsubType=hint\ny=-20\n";

// Section names and subType words need not agree: [cowFarm] makes subType cow, and its icons are
// then listed under [cow]. Only sawMill has an animScript2, so it is the kind to use for a change
// of skin.
const char* const kKinds =
    "[sawMill]\nsoundScript=data/buildings/sounds.ini\nanimScript=data/buildings/anim/mill.ini\n"
    "animScript2=data/buildings/anim/mill2.ini\n"
    "type=building\nsubType=sawMill\nname=#MILL\nx=10\ny=-5\nboundXS=30\nboundYS=20\nsupportX=1\nsupportY=2\n"
    "anim0=MNormal\nanim6=MBroken\nanim7=MSite\nanim8=MFire\nanim9=MUpgrade\n"
    "Person_Build_Time=9000\nupgradeLevelMax=1\nisBreak=0\nchildScript=data/buildings/icons.ini\n"
    "[barn]\nsoundScript=data/buildings/sounds.ini\nanimScript=data/buildings/anim/mill.ini\n"
    "type=building\nsubType=barn\nx=0\ny=0\nsupportY=20\nchildScript=data/buildings/icons.ini\n"
    "[waterTower]\ntype=building\nsubType=waterTower\nx=0\ny=-20\nboundXS=20\nboundYS=30\nanim0=MNormal\n"
    "anim7=MSite\nchildScript=data/buildings/icons.ini\n"
    "[cowFarm]\ntype=creature\nsubType=cow\nchildScript=data/buildings/icons.ini\n"
    "[grainFarm]\nsoundScript=data/buildings/sounds.ini\nanimScript=data/buildings/anim/mill.ini\n"
    "type=building\nsubType=grainFarm\nx=0\ny=0\nboundXS=20\nboundYS=20\nsupportY=20\nanim0=MNormal\nanim7=MSite\n"
    "resource=Wood\nresourceValue=1\nresourcePeriod=1000\nPerson_Build_Time=500\n"
    "childScript=data/buildings/icons.ini\n"
    "[school]\nsoundScript=data/buildings/sounds.ini\nanimScript=data/buildings/anim/works.ini\n"
    "[hospital]\nsoundScript=data/buildings/sounds.ini\nanimScript=data/buildings/anim/works.ini\n"
    "[factory]\nsoundScript=data/buildings/sounds.ini\nanimScript=data/buildings/anim/works.ini\n";

// Lists are found by the parent's subType, and their entries name the icon sections in this same
// text. For example [hospital] has 2=WorkBar, which makes a child of subType operation, and that
// word is what a test passes to Child().
const char* const kIcons =
    "[sawMill]\nisList=1\n1=Broken\n2=Hint\n3=UpLevel\n"
    "[waterTower]\nisList=1\n1=Broken\n2=Hint\n"
    "[barn]\nisList=1\n1=Hint\n2=BarnWorkers\n3=UpLevel\n"
    "[cow]\nisList=1\n1=Hint\n"
    "[place]\nisList=1\n1=Hint\n"
    "[Broken]\ntype=icon\nsubType=broken\ny=-30\n"
    "[Hint]\ntype=icon\nsubType=hint\ny=-40\n"
    "[UpLevel]\ntype=icon\nsubType=upgradeLevel\nx=20\ny=-20\n"
    "[BarnWorkers]\ntype=icon\nsubType=barnWorkers\nx=-20\ny=-20\n"
    "[grainFarm]\nisList=1\n1=Hint\n2=ResPoint\n3=Focus\n"
    "[ResPoint]\ntype=icon\nsubType=resourcePoint\n"
    "[Focus]\ntype=icon\nsubType=focusMarker\n"
    "[school]\nisList=1\n1=Hint\n2=Focus\n[factory]\nisList=1\n1=Hint\n2=Focus\n"
    "[hospital]\nisList=1\n1=Hint\n2=WorkBar\n[carrot]\nisList=1\n1=Hint\n"
    "[WorkBar]\ntype=icon\nsubType=operation\nanim0=MBarFrame\n";

}  // namespace

// The extra keys are appended as they are after a finished line. Each of them needs its own
// newline at the end if another section is to follow in the same map text.
std::string MillSection(const std::string& name, const std::string& extraKeys, i32 x, i32 y) {
  return "[" + name + "]\ntype=building\nsubType=sawMill\nx=" + std::to_string(x) + "\ny=" + std::to_string(y) +
         "\nboundXS=30\nboundYS=20\nsupportY=20\n"
         "anim0=MNormal\nanim6=MBroken\nanim7=MSite\nanim8=MFire\nanim9=MUpgrade\n"
         "Person_Repair_Time=1000\nPerson_Repair_Time_Wood=1\nPerson_PutOutFire_Time=1000\n"
         "Person_Uprade_Time=1000\nPerson_Uprade_Time_Wood=1\nPerson_Build_Time=1000\n"
         "Person_Build_Time_Wood=1\nPerson_Warm_Time=1000\nchildScript=data/buildings/icons.ini\n" +
         extraKeys;
}

// The base class is built first, so its folder, factory and map are ready for use here. Each file
// has to be written before the load that reads it.
Town::Town(std::vector<std::string> grid) : World(std::move(grid)) {
  // Towns use the same relative file names, so texts parsed for an earlier test must be dropped
  // before anything is read.
  iniFreeAll();
  CreateResourceNameTable();
  WorkSoundList().Clear();
  SetCurrentWorkersSkin(0);
  // An ASSERT would not compile here, because it returns from the function and a constructor
  // cannot return a value. A failed load therefore marks the test as failed and the construction
  // goes on.
  EXPECT_TRUE(Core::AnimationManager().Load(
      dir.write("animations.xml", animtest::AnimationsXml(TownAnimations())).c_str()));
  dir.write("data/buildings/buildings.ini", kKinds);
  dir.write("data/buildings/anim/mill.ini", MillScript("MIdle"));
  dir.write("data/buildings/anim/mill2.ini", MillScript("MIdle2"));
  dir.write("data/buildings/anim/works.ini", WorksScript());
  dir.write("data/buildings/sounds.ini",
            "[sawMill]\nsound0=Saw\nsound2=Warm\n[barn]\nsound1=Door\n[waterTower]\nsound0=Pump\n"
            "[grainFarm]\nsound1=Thresh\n[school]\nsound1=Bell\n[factory]\nsound1=Hammer\n");
  dir.write("data/buildings/icons.ini", kIcons);
  dir.write("data/buildings/place.ini", "[Place]\nanim0=PlaceA\nanim1=PlaceB\nanim2=PlaceC\nanim3=PlaceD\n");
  dir.write("data/obstacles/icons.ini", "[source]\nisList=1\n1=FHint\n[FHint]\ntype=icon\nsubType=hint\ny=-20\n");
  // The templates are given their factory before the first list is loaded. The call takes a plain
  // pointer, hence the dereference and address.
  factory->Templates()->SetFactory(&*factory);
  factory->Templates()->Load("data/buildings/icons.ini");
  factory->Templates()->Load("data/obstacles/icons.ini");
  dir.write("data/bonus/bonuses.ini", kBonuses);
  dir.write("data/bonus/icons.ini", kBonusIcons);
  factory->Templates()->Load("data/bonus/icons.ini");
}

// This body runs before the base class is taken down, so the map still exists while its objects
// are removed. The shared sounds, skin and ini cache are reset after the objects are gone.
Town::~Town() {
  map->Clear();
  WorkSoundList().Clear();
  SetCurrentWorkersSkin(0);
  iniFreeAll();
}

// Each call replaces the whole map file, so all sections a test needs go into one text. Dropping
// the ini cache makes the next Load read the new text instead of the one parsed earlier.
void Town::WriteMap(const std::string& text) {
  dir.write(kMapFile, text);
  iniFreeAll();
}

// One section can yield several objects, the children included. When nothing was made the result
// is null, which LoadAs passes on, so tests check the pointer before using it.
Map::cObject* Town::Load(const std::string& section) {
  cObjectList made;
  factory->CreateFromIni(kMapFile, section.c_str(), made, -1, {0, 0});
  for (i32 i = 0; i < made.Count(); ++i) map->AddObject(made.At(i));
  // A second loop is needed because setup may look for relatives on the map. With a building and
  // two icons, all three are on the map before the first PostLoadInit runs.
  for (i32 i = 0; i < made.Count(); ++i) made.At(i)->PostLoadInit();
  return made.Count() > 0 ? made.At(0) : nullptr;
}

// Repeats by hand what the factory does for an object of its own making. The id, the words and
// their hashed keys are set before Subscribe and LoadIni, so both see a fully identified object.
void Town::AdoptObject(Map::cObject* object, const std::string& section) {
  object->id = factory->NextId();
  // Moves the counter past the id just taken. If NextId gives 40, the object keeps 40 and the
  // counter stands at 41, so a child made below cannot get the same id.
  factory->SetNextId(object->id + 1);
  Map::cObject::Text type;
  Map::cObject::Text subType;
  cObjectFactory::ReadSectionWords(kMapFile, section.c_str(), type, subType);
  object->type.Append(type.Text());
  object->subType.Append(subType.Text());
  object->typeKey = HashString(type.Text());
  object->subTypeKey = HashString(subType.Text());
  factory->Subscribe(object);
  object->LoadIni(kMapFile, section.c_str());
  cObjectList made;
  // The object goes in first, so the loops below add it and set it up together with its children,
  // ahead of them.
  made.Append(object);
  factory->CreateChildren(iniGetString(kMapFile, section.c_str(), "childScript", ""), subType.Text(), made, object);
  for (i32 i = 0; i < made.Count(); ++i) map->AddObject(made.At(i));
  for (i32 i = 0; i < made.Count(); ++i) made.At(i)->PostLoadInit();
}

// The barn has a file of its own, so a map file written earlier or later by the test is left
// alone. Workers are spawned after the barn has been added and set up. Null is returned when no
// barn came out of the section.
Map::cBarn* Town::AddRealBarn(int workers) {
  dir.write("data/test/barn.ini",
            "[Barn]\ntype=building\nsubType=barn\nx=30\ny=40\nsupportY=20\nchildScript=data/buildings/icons.ini\n");
  iniFreeAll();
  cObjectList made;
  factory->CreateFromIni("data/test/barn.ini", "Barn", made, -1, {0, 0});
  for (i32 i = 0; i < made.Count(); ++i) map->AddObject(made.At(i));
  for (i32 i = 0; i < made.Count(); ++i) made.At(i)->PostLoadInit();
  for (int i = 0; i < workers; ++i) SpawnWorker();
  return made.Count() > 0 ? dynamic_cast<Map::cBarn*>(made.At(0)) : nullptr;
}

// Matches the parent by id and the subType by its exact text, and skips empty slots of the map. If
// several children share the subType, the first in map order is returned.
Map::cObject* Town::Child(const Map::cObject& parent, const char* subType) const {
  for (i32 i = 0; i < map->Count(); ++i) {
    Map::cObject* o = map->At(i);
    if (o != nullptr && o->parentId == parent.id && std::string(o->subType.Text()) == subType) return o;
  }
  return nullptr;
}

// The lambda reads the state through a reference at each check, so the building must stay on the
// map for the whole run. Callers test the result with >= 0 to learn whether the state was reached.
int Town::StepUntilState(const Map::cBuilding& building, i32 state, int limit) {
  return StepUntil([&] { return building.state == state; }, limit);
}

}  // namespace buildingtest
