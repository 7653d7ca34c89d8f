/*
 * Builds two small scenes for tools and loads one of them by name. Each builder makes a root
 * object, gives it a camera and a canvas through AddToolColumn, and ties a tool's component to the
 * buttons or labels in that column.
 */
#include "content/services/tool_scenes.h"

#include "content/ui/kit.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "services/developer_tools.h"
#include "services/localization.h"

namespace Drevolt {
namespace {

using namespace Ui;

LayoutGroup& AddToolColumn(Object& root) {
    root.AddChild("Camera").Add<Camera>().clear = Camera::Clear::Color;
    return AddColumn(AddBackdrop(MakeCanvas(root.AddChild("Canvas")), "Backdrop"), "Column", Centered({700, 420}));
}

void BuildBackupScene() {
    Object& root = Object::Create("Backup");
    root.Add<GameLanguageController>();
    auto& assistant = root.Add<BackupRestoreAssistant>();
    Object& rack = root.AddChild("Rack");
    // Switched off before the weapons are placed under it, so they are there to be read but not
    // seen.
    rack.SetActive(false);
    constexpr std::string_view kFolder = "Weapon/";
    for (const std::string& name : Templates::Names()) {
        if (!name.starts_with(kFolder))
            continue;
        Object& weapon = Templates::Get(name).Instantiate(&rack);
        // Drops the folder, so a template called Weapon/SVD gives an object called SVD.
        weapon.name = name.substr(kFolder.size());
        assistant.Data.push_back(weapon.Get<Weapon>());
    }

    LayoutGroup& column = AddToolColumn(root);
    const auto addAction = [&](const char* key, std::function<void()> action) {
        Button& button = AddButton(column, key, Sized(0, 120), key);
        // The key is the button's name and first caption as well as the key of its translated
        // text.
        button.Self().GetInTree<Label>()->Self().Add<LocalizationRichText>().Key = key;
        button.clicked.Subscribe(assistant, std::move(action));
    };
    addAction("Save", [&assistant] { assistant.SaveData2DataPath(); });
    addAction("Restore", [&assistant] { assistant.LoadData2DataPath(); });
    addAction("Locate", [&assistant] { assistant.GetIP(); });
}

void BuildMathScene() {
    Object& root = Object::Create("Math");
    LayoutGroup& column = AddToolColumn(root);
    auto& test = root.Add<MathTest>();
    test.newLabel = AddLabel(column, "Conversions", Sized(0, 120), "", kTitle);
    test.oldLabel = AddLabel(column, "Nothing", Sized(0, 120), "", kTitle);
}

} // namespace

void LoadToolScene(const std::string& name) {
    // This check has to come first: the choice below takes whatever is not "backup" for "math", so
    // a misspelt name would open the wrong scene.
    if (name != "backup" && name != "math")
        throw std::invalid_argument("The tools are backup and math");
    Scenes::Add(name, name == "backup" ? BuildBackupScene : BuildMathScene);
    Scenes::Load(name);
}

} // namespace Drevolt
