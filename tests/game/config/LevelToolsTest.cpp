// The level tools: the level map's export and the page indicator of the level grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/LevelEditor.h"
#include "game/config/LevelIndex.h"
#include "game/config/LevelIndexUI.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace game;
using engine::GameObject;

// The nodes are created in the order 3, 1, 2, so only a sort by id gives the expected text. Node 2
// sits at (20, -5), and whole numbers must come out without decimals.
TEST(LevelEditor, ExportsTheNodesSortedByIdWithTheirPositions) {
    testsupport::HeadlessWorld hw;
    testsupport::TempDataDir dir;
    GameObject* map = GameObject::Create("LevelMap");
    map->AddComponent<engine::RectTransform>();
    auto* editor = map->AddComponent<LevelEditor>();
    for (int id : {3, 1, 2}) {
        GameObject* node = GameObject::Create("Node" + std::to_string(id), map->transform());
        node->AddComponent<engine::RectTransform>()->SetAnchoredPosition({id * 10.0f, -2.5f * id});
        node->AddComponent<LevelIndex>()->id = id;
    }
    const std::string expected =
        "<level>\n<id>1</id>\n<x>10</x>\n<y>-2.5</y>\n</level>\n"
        "<level>\n<id>2</id>\n<x>20</x>\n<y>-5</y>\n</level>\n"
        "<level>\n<id>3</id>\n<x>30</x>\n<y>-7.5</y>\n</level>\n";
    EXPECT_EQ(editor->ExportText(), expected);
    const std::string path = (std::filesystem::path(dir.path()) / LevelEditor::kExportFile).string();
    ASSERT_TRUE(editor->Save(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), expected);
    // The folder is absent here, and Save has to report the failed write by returning false.
    EXPECT_FALSE(editor->Save((std::filesystem::path(dir.path()) / "missing" / "text.xml").string()));
}

// Records each requested page and leaves its own page alone, so the test decides what CurrentPage
// answers and a click cannot change it.
class FakePager : public SnapPager {
public:
    int page = 0;
    std::vector<int> snaps;
    int CurrentPage() const override { return page; }
    void SnapTo(int p) override { snaps.push_back(p); }
};

TEST(LevelIndexUI, LightsThePageShownAndFadesTheArrowsThatLeadNowhere) {
    testsupport::HeadlessWorld hw;
    GameObject* go = GameObject::Create("Indicator");
    // The object stays inactive until lights, arrows and pager are set, so that the component
    // starts with them in place.
    go->SetActive(false);
    auto* ui = go->AddComponent<LevelIndexUI>();
    auto image = [&](const std::string& name) {
        GameObject* g = GameObject::Create(name, go->transform());
        auto* img = g->AddComponent<engine::Image>();
        // Starting from alpha 0 means that an alpha of 1 later on has to come from the component.
        img->color.a = 0.0f;
        return img;
    };
    std::vector<engine::Image*> lights = {image("L0"), image("L1"), image("L2")};
    for (auto* l : lights) ui->m_Lights.emplace_back(l);
    ui->m_LeftArrow = image("Left");
    ui->m_RightArrow = image("Right");
    auto* pager = go->AddComponent<FakePager>();
    ui->m_SnapWidget = pager;
    ui->m_Time = 0.25f;
    go->SetActive(true);
    hw.Step();
    EXPECT_EQ(lights[0]->color.a, 1.0f) << "page 0 is lit at once";
    EXPECT_EQ(ui->m_LeftArrow->color.a, 0.0f);
    EXPECT_EQ(ui->m_RightArrow->color.a, 1.0f);

    // The last of three lights is chosen while the pager still reports page 0, so the arrows must
    // follow the number passed in. 0.4 s outlasts the 0.25 s fade.
    ui->SetLightOn(2);
    hw.RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(lights[0]->color.a, 0.0f);
    EXPECT_FLOAT_EQ(lights[2]->color.a, 1.0f);
    EXPECT_FLOAT_EQ(ui->m_LeftArrow->color.a, 1.0f);
    EXPECT_FLOAT_EQ(ui->m_RightArrow->color.a, 0.0f) << "the last page";

    pager->page = 2;
    // From page 2 the clicks ask for 1 and 3. Page 3 lies past the last light, so the click
    // handler sets no upper limit of its own.
    ui->OnLeftArrowClick();
    ui->OnRightArrowClick();
    EXPECT_EQ(pager->snaps, (std::vector<int>{1, 3}));
}

}  // namespace
