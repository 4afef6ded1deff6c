/*
 * Opens, stacks and closes menu panels. Push looks up the panel's record, closes or keeps the
 * current top, reuses a pooled instance or makes one from its template, then shows it and puts it
 * at index 0 of m_stack. Pop shows the panel beneath, takes the top off the stack and hands it to
 * Close, which hides it and destroys it unless it is pooled. A pooled panel leaves m_stack but
 * stays in m_pooledWidgets for the next Push. Awake settles the parent and clears the stack, so it
 * has to come before the first Push.
 */
#include "src/ui/widget/WidgetManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"

namespace parkgame::Orvane::Widget {

namespace {

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

std::string Unscaled() {
    return engine::text::FormatFloat(engine::Time::unscaledTime());
}

// A Ref tests false once its object is destroyed, so live entries stay and keep their order.
template <class T> void DropDestroyed(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const engine::Ref<T>& entry) { return !entry; });
}

// Drops the reference only; the object itself lives on, and an item that is not in the list
// changes nothing.
template <class T> void Remove(std::vector<engine::Ref<T>>& list, const T* item) {
    std::erase_if(list, [item](const engine::Ref<T>& entry) { return entry.get() == item; });
}

} // namespace

void WidgetManager::Describe(engine::TypeBuilder<WidgetManager>& t) {
    t.field("debugLog", &WidgetManager::debugLog)
        .field("m_parent", &WidgetManager::m_parent)
        .field("additionParent", &WidgetManager::additionParent)
        .op("PopAllWidgets", &WidgetManager::PopAllWidgets)
        .op("UnWindStack", &WidgetManager::UnWindStack)
        .op("ClearNullItems", &WidgetManager::ClearNullItems);
}

void WidgetManager::Awake() {
    // A second manager has its own object destroyed by ClaimInstance, so it stops here without
    // searching for a parent.
    if (!ClaimInstance(this)) {
        return;
    }
    // A parent already set on the component wins; the tag search is only the fallback.
    if (!m_parent) {
        engine::Ref<engine::GameObject> parent = engine::GameObject::FindWithTag("Parent");
        if (!parent) {
            engine::Debug::LogError("<color=red>Create new tag Parent & assign it to Canvas(parent):</color>", this);
            return;
        }
        m_parent = parent->transform();
    }
    if (!m_stack.empty()) {
        engine::Debug::LogError("m_stack is dirty while <color=red>Create new m_stack:</color> -> " +
                                    engine::text::FormatFloat(engine::Time::time()),
                                this);
    }
    m_stack.clear();
}

WidgetDatabase* WidgetManager::Database() {
    // Loaded on first use and then kept. A failed load leaves the pointer null, so the next call
    // tries again.
    if (!m_database) {
        m_database = engine::Resources::Load<WidgetDatabase>(kDatabasePath);
    }
    return m_database.get();
}

// The first record with the id wins if the file repeats it. The pointer leads into the database's
// vector, so it holds only while that vector is unchanged.
const WidgetData* WidgetManager::GetWidgetData(WidgetName id) {
    WidgetDatabase* database = Database();
    if (database == nullptr) {
        return nullptr;
    }
    for (const WidgetData& record : database->GetDatabase()) {
        if (record.Id == id) {
            return &record;
        }
    }
    return nullptr;
}

std::shared_ptr<engine::Template> WidgetManager::ResourceLoad(WidgetName id) {
    const WidgetData* record = GetWidgetData(id);
    return record != nullptr ? engine::Resources::Load<engine::Template>(record->perfabPath) : nullptr;
}

// Picks the canvas registered last among those active in the hierarchy. With additionParent
// holding A (active) and B (inactive), the walk from the back skips B and returns A; with none
// active it falls back to m_parent.
engine::Transform* WidgetManager::TopAvailableParent() {
    DropDestroyed(additionParent);
    for (auto entry = additionParent.rbegin(); entry != additionParent.rend(); ++entry) {
        if ((*entry)->gameObject()->activeInHierarchy()) {
            return (*entry)->transform();
        }
    }
    return m_parent.get();
}

// Run before the stack is read, so that index 0 is a live panel and the size counts live panels
// only.
void WidgetManager::ClearNullItems() {
    DropDestroyed(m_stack);
    DropDestroyed(m_pooledWidgets);
}

Widget* WidgetManager::Push(WidgetName id, bool isPlayHideTween, bool lastActive, bool lastInteractive, bool firstChild,
                            bool isPlayShowTween) {
    if (debugLog) {
        engine::Debug::Log("start Push" + engine::EnumToString(id) + " --> Time :" + Unscaled(), this);
    }
    ClearNullItems();
    const WidgetData* record = GetWidgetData(id);
    if (record == nullptr) {
        engine::Debug::LogError(
            "<color=red>The template of the panel was not found:</color> " + engine::EnumToString(id), this);
        return nullptr;
    }
    if (!m_stack.empty()) {
        Widget* top = m_stack.front().get();
        // Pushing the panel that is already on top returns it as it stands, without a second Init
        // or Show.
        if (top->Id() == id) {
            return top;
        }
        // The old top makes way when the caller does not want it kept, or when both panels are
        // dialogs: a dialog pushed over a dialog replaces it even with lastActive true.
        bool replace = !lastActive || (record->dialogWidget && top->IsDialogWidget());
        if (replace) {
            RemoveFromStack(top);
            Close(*top, isPlayHideTween);
        }
        top->SetInteractable(lastInteractive);
    }
    // The lookup covers open panels as well as hidden ones. A panel found here that is not pooled
    // is still in use, so a new instance is made instead of taking it over.
    Widget* panel = GetPooledWidget(id);
    if (panel != nullptr && panel->IsPoolOnLoad()) {
        // A pool panel open lower in the stack comes up to the top rather than standing twice.
        RemoveFromStack(panel);
    } else {
        panel = MakePanel(id, *record);
        if (panel == nullptr) {
            return nullptr;
        }
    }
    // A panel with its own CanvasScaler is a canvas itself: it is not reparented but joins
    // additionParent, where later panels can be placed under it. The search keeps a reused panel
    // from being listed twice.
    if (auto* scaler = panel->GetComponent<engine::CanvasScaler>()) {
        if (std::none_of(additionParent.begin(), additionParent.end(),
                         [scaler](const auto& entry) { return entry.get() == scaler; })) {
            additionParent.emplace_back(scaler);
        }
    } else {
        panel->transform()->SetParent(TopAvailableParent(), false);
    }
    if (firstChild) {
        panel->transform()->SetAsFirstSibling();
    } else {
        panel->transform()->SetAsLastSibling();
    }
    panel->Init();
    panel->Show(isPlayShowTween);
    // The front is the top: pushing pooled TopBar on [ShopPanle, TopBar] with the old top kept
    // takes it from index 1 and gives [TopBar, ShopPanle].
    m_stack.insert(m_stack.begin(), engine::Ref<Widget>(panel));
    return panel;
}

// Returns null, with the reason logged, when the template does not load or its instance carries no
// Widget; Push then stops before the new panel reaches the stack.
Widget* WidgetManager::MakePanel(WidgetName id, const WidgetData& record) {
    std::shared_ptr<engine::Template> source = engine::Resources::Load<engine::Template>(record.perfabPath);
    if (!source) {
        engine::Debug::LogError("<color=red>The template of the panel was not found:</color> " +
                                    engine::EnumToString(id) + " (" + record.perfabPath + ")",
                                this);
        return nullptr;
    }
    engine::Ref<engine::GameObject> made = engine::Object::Instantiate(source);
    Widget* panel = made ? made->GetComponent<Widget>() : nullptr;
    if (panel == nullptr) {
        engine::Debug::LogError("<color=red>The template of the panel has no Widget:</color> " + record.perfabPath,
                                this);
        engine::Object::Destroy(made.get());
        return nullptr;
    }
    // The flags and id come from the record, not the template, and are set before Push calls Init
    // and Show.
    panel->m_isPool = record.PoolOnLoad;
    panel->m_isDialog = record.dialogWidget;
    panel->m_id = id;
    // Panels that are not pooled are listed too, until Close takes them out; UnWindStack relies on
    // this to find the open ones.
    m_pooledWidgets.emplace_back(panel);
    return panel;
}

// An id with a record of its own opens by itself and compositieId is ignored. Otherwise the id is
// taken as a tab: for compositieId ShopPanle and an id without a record, ShopPanle is pushed and
// then told to change to that id.
Widget* WidgetManager::Push(WidgetName compositieId, WidgetName id, bool isPlayHideTween, bool lastActive,
                            bool lastInteractive, bool firstChild, bool isPlayShowTween) {
    if (compositieId == WidgetName::None || GetWidgetData(id) != nullptr) {
        return Push(id, isPlayHideTween, lastActive, lastInteractive, firstChild, isPlayShowTween);
    }
    Widget* panel = Push(compositieId, isPlayHideTween, lastActive, lastInteractive, firstChild, isPlayShowTween);
    // The type check guards the static_cast, as a record may name a template whose Widget is not a
    // CompositieWidget.
    if (panel != nullptr && panel->GetType().IsA(CompositieWidget::StaticType())) {
        static_cast<CompositieWidget*>(panel)->ChangeToWidget(id, isPlayHideTween, isPlayShowTween);
    }
    return panel;
}

Widget* WidgetManager::Push(const WidgetPushData& data) {
    return Push(data.compositieId, data.id, data.isPlayHideTween, data.lastActive, data.lastInteractive,
                data.firstChild, data.isPlayShowTween);
}

// Opens without a show tween, and a top that has to make way is closed without a hide tween.
Widget* WidgetManager::SetPushOver(WidgetName id, bool lastActive, bool lastInteractive, bool firstChild) {
    return Push(id, false, lastActive, lastInteractive, firstChild, false);
}

Widget* WidgetManager::PushWidgets(const std::vector<WidgetName>& ids) {
    return PushWidgets(true, false, false, true, ids);
}

Widget* WidgetManager::PushWidgets(bool lastActive, bool isPlayShowTween, const std::vector<WidgetName>& ids) {
    return PushWidgets(lastActive, false, false, isPlayShowTween, ids);
}

Widget* WidgetManager::PushWidgets(bool lastActive, bool lastInteractive, bool firstChild, bool isPlayShowTween,
                                   const std::vector<WidgetName>& ids) {
    Widget* last = nullptr;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        bool showTween = isPlayShowTween && index + 1 < ids.size();
        last = Push(ids[index], false, lastActive, lastInteractive, firstChild, showTween);
    }
    return last;
}

// Requests are pushed in list order, so the last one that opens ends up on top.
void WidgetManager::PushWidgets(const std::vector<WidgetPushData>& requests) {
    for (const WidgetPushData& request : requests) {
        Push(request);
    }
}

void WidgetManager::RemoveFromStack(const Widget* panel) {
    Remove(m_stack, panel);
}

void WidgetManager::Close(Widget& panel, bool isPlayHideTween) {
    panel.Hide(isPlayHideTween);
    // A pooled instance stays hidden in m_pooledWidgets, where the next Push of its id finds it.
    if (panel.IsPoolOnLoad()) {
        return;
    }
    // Taken out before the hide tween ends, so that a Push in the meantime cannot pick up an
    // instance about to be destroyed.
    Remove(m_pooledWidgets, &panel);
    UITween* own = panel.UITweens();
    // Destruction waits for the tween's end only if one is running; otherwise the callback might
    // not come, and the panel is destroyed at once below.
    if (isPlayHideTween && own != nullptr && own->waitForDestroyTweener.IsActive()) {
        // The callback holds a Ref, not a raw pointer, since the panel may be destroyed by other
        // means before the tween ends.
        engine::Ref<Widget> leaving(&panel);
        own->OverCallBack = [leaving] {
            if (leaving) {
                leaving->DestroyWidget();
            }
        };
        return;
    }
    panel.DestroyWidget();
}

// Reads index 1, so it has to run while the leaving top is still on the stack. With a single panel
// there is nothing to uncover.
void WidgetManager::ShowUnderTop(bool isPlayShowTween) {
    if (m_stack.size() < 2) {
        return;
    }
    Widget* under = m_stack[1].get();
    // Only a dialog replays its show tween when uncovered; other panels appear at once.
    under->Show(isPlayShowTween && under->IsDialogWidget());
    under->SetInteractable(true);
}

void WidgetManager::Pop(bool isPlayShowTween) {
    if (debugLog) {
        engine::Debug::Log("Pop " + BoolText(isPlayShowTween) + " -> Time " + Unscaled(), this);
    }
    ClearNullItems();
    if (m_stack.empty()) {
        engine::Debug::Log("<color=red>There is no more Widget in stack:</color> -> " + Unscaled(), this);
        return;
    }
    ShowUnderTop(isPlayShowTween);
    Widget* top = m_stack.front().get();
    RemoveFromStack(top);
    Close(*top, true);
}

void WidgetManager::Pop(WidgetName id, bool isPlayShowTween) {
    if (debugLog) {
        engine::Debug::LogError(
            "Pop " + engine::EnumToString(id) + " -> " + BoolText(isPlayShowTween) + " -> Time " + Unscaled(), this);
    }
    ClearNullItems();
    if (m_stack.empty()) {
        engine::Debug::Log("<color=red>There is no more item in stack:</color>", this);
        return;
    }
    ShowUnderTop(isPlayShowTween);
    Widget* panel = GetWidget(id);
    if (panel == nullptr) {
        engine::Debug::Log("<color=red>There is no Active Widget by this Id:</color> " + engine::EnumToString(id),
                           this);
        return;
    }
    RemoveFromStack(panel);
    Close(*panel, true);
}

void WidgetManager::SetPopOver(WidgetName id) {
    if (m_stack.empty()) {
        engine::Debug::Log("<color=red>There is no more item in stack:</color>", this);
        return;
    }
    Widget* panel = GetWidget(id);
    if (panel == nullptr) {
        engine::Debug::Log("<color=red>There is no Active Widget by this Id:</color> " + engine::EnumToString(id),
                           this);
        return;
    }
    RemoveFromStack(panel);
    Close(*panel, false);
}

// Each Pop takes one panel off, so the loop ends. For [C, B, A] it shows B and closes C, shows A
// and closes B, then closes A.
void WidgetManager::PopAllWidgets() {
    ClearNullItems();
    while (!m_stack.empty()) {
        Pop(false);
    }
}

// Destroys panels at once, without Hide or tweens, pooled ones included. One still playing its
// hide has already left the list and is destroyed by its own callback.
void WidgetManager::UnWindStack() {
    for (const engine::Ref<Widget>& panel : m_pooledWidgets) {
        if (panel) {
            panel->DestroyWidget();
        }
    }
    m_pooledWidgets.clear();
    m_stack.clear();
}

void WidgetManager::UpdateWidget(WidgetName name) {
    if (Widget* panel = GetWidget(name)) {
        panel->UpdateWidget();
    }
}

// Searches from the top down, so of two open panels with the same id the upper one is returned.
// Hidden pooled panels are not found here.
Widget* WidgetManager::GetWidget(WidgetName name) const {
    for (const engine::Ref<Widget>& panel : m_stack) {
        if (panel && panel->Id() == name) {
            return panel.get();
        }
    }
    return nullptr;
}

// Index 0 is the top and 1 the panel beneath it; an index outside the stack gives null.
Widget* WidgetManager::GetWidget(int index) const {
    if (index < 0 || index >= nowStackSize()) {
        return nullptr;
    }
    return m_stack[static_cast<std::size_t>(index)].get();
}

Widget* WidgetManager::GetTopWidget() const {
    return GetWidget(0);
}

// A tab counts as being on top when it is the current one of a CompositieWidget there, although
// the stack holds only the composite's id.
bool WidgetManager::CheckTopWidget(WidgetName id) const {
    Widget* top = GetTopWidget();
    if (top == nullptr) {
        return false;
    }
    if (top->Id() == id) {
        return true;
    }
    return top->GetType().IsA(CompositieWidget::StaticType()) &&
           static_cast<const CompositieWidget*>(top)->CurrentTabId() == id;
}

bool WidgetManager::CheckWidget(WidgetName id) const {
    return GetWidget(id) != nullptr;
}

// Returns the first instance made with the id, whether it is open or hidden.
Widget* WidgetManager::GetPooledWidget(WidgetName name) const {
    for (const engine::Ref<Widget>& panel : m_pooledWidgets) {
        if (panel && panel->Id() == name) {
            return panel.get();
        }
    }
    return nullptr;
}

} // namespace parkgame::Orvane::Widget
