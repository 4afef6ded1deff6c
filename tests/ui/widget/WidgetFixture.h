/*
 * Builds a small world on disk and in the scene for the panel manager's tests: a JSON panel
 * database, one JSON prefab for each record and a canvas object that panels are parented under. A
 * test gets a manager from MakeManager, drives it, then reads the outcome through Stack, which
 * gives the order of the open panels, and Live, which counts instances under the canvas even when
 * they are inactive. The button cache is static and so outlives a scene, which is why it is
 * emptied both before and after a test.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "src/ui/widget/WidgetManager.h"
#include "src/ui/widget/WidgetPopAndCacheButton.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace widget_test {

using parkgame::Orvane::Widget::Widget;
using parkgame::Orvane::Widget::WidgetManager;
using parkgame::Orvane::Widget::WidgetName;

// A panel database of a pool panel (DailyPanel), a plain panel (LevelSelectPanel), a dialog
// (SettingPanel) and a tabbed dialog kept in the pool (ShopPanle, tabs TopBar and DailyPanel); every
// panel fades its scale over half a second of real time.
class WidgetFixture : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        parkgame::WidgetPopAndCacheButton::cacheWidgets.clear();
        WriteFile("resources/WidgetDatabase.json", R"({"database": [
            {"Id": "DailyPanel", "perfabPath": "Panels/Daily", "PoolOnLoad": true},
            {"Id": "LevelSelectPanel", "perfabPath": "Panels/Levels"},
            {"Id": "SettingPanel", "perfabPath": "Panels/Settings", "dialogWidget": true},
            {"Id": "ShopPanle", "perfabPath": "Panels/Shop", "PoolOnLoad": true, "dialogWidget": true}]})");
        WritePanel("Panels/Daily", "Widget", "");
        WritePanel("Panels/Levels", "Widget", "");
        WritePanel("Panels/Settings", "Widget", "");
        // The refs 2 and 3 name the ids of the two child objects passed as the last argument. Both
        // strings start with a comma because WritePanel splices them in behind existing JSON.
        // DailyPanel is here the id of a tab inside the shop, apart from the pool panel that
        // shares it.
        WritePanel("Panels/Shop", "CompositieWidget", R"(, "fields": {"tabWidgets": [
            {"id": "TopBar", "tabWidget": {"ref": 2, "component": "Widget"}},
            {"id": "DailyPanel", "tabWidget": {"ref": 3, "component": "Widget"}}]})",
                   R"(,
            {"id": 2, "name": "Cars", "parent": 1, "rect": {}, "components": [{"type": "CanvasGroup"}, {"type": "Widget"}]},
            {"id": 3, "name": "Gifts", "parent": 1, "rect": {}, "components": [{"type": "CanvasGroup"}, {"type": "Widget"}]})");
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->setTag("Parent");
    }
    void TearDown() override {
        parkgame::WidgetPopAndCacheButton::cacheWidgets.clear();
        UiFixture::TearDown();
    }

    void WritePanel(const std::string& path, const std::string& type, const std::string& fields,
                    const std::string& children = "") {
        // substr(7) cuts the leading "Panels/", so Panels/Daily gives an object named Daily; a
        // path of fewer than seven characters would throw.
        WriteFile("resources/" + path + ".json", R"({"objects": [
            {"id": 1, "name": ")" + path.substr(7) + R"(", "rect": {}, "components": [
                {"type": "CanvasGroup"}, {"type": ")" +
                                                     type + "\"" + fields + R"(},
                {"type": "Orvane.Widget.UITween", "fields": {"tweenType": "uiScale", "showTime": 0.5,
                 "hideTime": 0.5, "showStartScale": [0, 0, 1], "showTargetScale": [1, 1, 1],
                 "hideScale": [0, 0, 1]}}]})" + children +
                                                     "]}");
    }

    WidgetManager* MakeManager(bool debugLog = false) {
        auto* manager = engine::GameObject::Create("Manager")->AddComponent<WidgetManager>();
        manager->debugLog = debugLog;
        return manager;
    }

    // The ids of the open panels from the top down.
    static std::vector<WidgetName> Stack(const WidgetManager& manager) {
        std::vector<WidgetName> ids;
        for (int index = 0; index < manager.nowStackSize(); ++index) {
            ids.push_back(manager.GetWidget(index)->Id());
        }
        return ids;
    }

    // How many panels of the id are alive.
    static int Live(WidgetName id) {
        int count = 0;
        // The shop's tabs hang under the shop's own object, so the parent test keeps its
        // DailyPanel tab out of the count for the pool panel.
        for (Widget* widget : engine::Objects::FindObjectsOfType<Widget>(true)) {
            count += widget->Id() == id && widget->transform()->parent() != nullptr &&
                             widget->transform()->parent()->name() == "Canvas"
                         ? 1
                         : 0;
        }
        return count;
    }

    engine::Ref<engine::GameObject> canvas_;
};

} // namespace widget_test
