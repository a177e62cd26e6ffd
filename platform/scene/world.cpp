#include "platform/scene/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/node.h"
#include "platform/scene/template.h"

namespace tf {
namespace {

// After a stall the game slows down instead of jumping.
constexpr float kLongestFrame = 1.0f / 3.0f;

}  // namespace

World::World() : root_(std::make_unique<Node>()) {
    if (current_) throw std::logic_error("a world exists already");
    current_ = this;
    root_->inWorld_ = true;
    root_->activeInWorld_ = true;
}

World::~World() {
    busy_ = true;
    // The destructor of a system may make nodes or use other systems.
    while (root_->ChildCount() > 0 || !systems_.empty()) {
        if (Node* newest = root_->Child(root_->ChildCount() - 1)) {
            newest->DestroyNow();
            continue;
        }
        const std::unique_ptr<System> system = std::move(systems_.back());
        systems_.pop_back();
        std::ranges::replace(systemByIndex_, system.get(), nullptr);
    }
    current_ = nullptr;
}

void World::ThrowNoWorld() {
    throw std::logic_error("there is no world");
}

void World::Step(float seconds) {
    busy_ = true;
    ++time.frame;
    time.unscaledDelta = seconds;
    time.unscaledNow += seconds;
    time.delta = std::min(seconds, kLongestFrame) * time.scale;
    time.now += time.delta;

    FreeUnloaded();
    DeliverQueuedLog();
    RunSystems(Phase::Input);
    RunStarts();
    RunHook<&Component::OnUpdate>(Component::Tick::Update);
    RunSystems(Phase::Update);
    RunSystems(Phase::Routines);
    RunHook<&Component::OnAnimate>(Component::Tick::Animate);
    RunSystems(Phase::Animation);
    for (unsimulatedTime_ += time.delta; unsimulatedTime_ >= time.fixedDelta; unsimulatedTime_ -= time.fixedDelta) {
        RunHook<&Component::OnFixedUpdate>(Component::Tick::FixedUpdate);
        RunSystems(Phase::Physics);
    }
    RunStarts();
    RunHook<&Component::OnLateUpdate>(Component::Tick::LateUpdate);
    for (const Phase phase : {Phase::LateUpdate, Phase::Layout, Phase::Draw, Phase::EndOfFrame}) RunSystems(phase);
    DestroyDoomed();
    LoadRequestedScene();
    busy_ = false;
}

void World::LoadScene(std::shared_ptr<const Scene> scene) {
    requestedScene_ = std::move(scene);
    if (!requestedScene_ || std::exchange(busy_, true)) return;
    // Whoever asked may be inside any node or component, one destroyed before included, so nothing is freed: the
    // nodes that go end their lives now and are freed as the next frame begins, and what else was destroyed waits for
    // the end of that frame, as it would have without the load.
    EndTopLives();
    if (const std::shared_ptr<const Scene> next = std::exchange(requestedScene_, nullptr)) {
        EndTopLives();  // what the hooks of those that went put at the top
        BringIn(*next);
    }
    busy_ = false;
}

size_t World::NextSystemIndex() {
    static size_t count = 0;
    return count++;
}

System& World::Install(size_t index, std::unique_ptr<System> system) {
    if (index >= systemByIndex_.size()) systemByIndex_.resize(index + 1);
    systemByIndex_[index] = system.get();
    return *systems_.emplace_back(std::move(system));
}

void World::SetListed(Component& component, bool listed) {
    for (size_t tick = 0; tick < ticking_.size(); ++tick) {
        Unlist(component, tick);
        if (!listed || component.ignored_[tick]) continue;
        component.slots_[tick] = static_cast<int>(ticking_[tick].size());
        ticking_[tick].push_back(&component);
    }
    if (listed && !component.started_) {
        component.queued_ = true;
        unstarted_.push_back(&component);
    }
}

void World::Unqueue(Component& component) {
    std::ranges::replace(unstarted_, &component, nullptr);
    std::ranges::replace(starting_, &component, nullptr);
    component.queued_ = false;
}

void World::Unlist(Component& component, size_t tick) {
    const int slot = std::exchange(component.slots_[tick], Component::kUnlisted);
    if (slot == Component::kUnlisted) return;
    ticking_[tick][slot] = nullptr;
    ++holes_[tick];
}

void World::RunStarts() {
    // What the hooks enable goes into the next batch.
    while (!unstarted_.empty()) {
        starting_.swap(unstarted_);
        for (Component* component : starting_) {
            if (!component) continue;
            component->queued_ = false;
            if (!component->running_ || component->started_) continue;
            component->started_ = true;
            component->Call(&Component::OnStart);
        }
        starting_.clear();
    }
}

template <void (Component::*kHook)()>
void World::RunHook(Component::Tick tick) {
    const auto index = static_cast<size_t>(tick);
    std::vector<Component*>& list = ticking_[index];
    if (std::exchange(holes_[index], 0) > 0) {
        std::erase(list, nullptr);
        for (size_t slot = 0; slot < list.size(); ++slot) list[slot]->slots_[index] = static_cast<int>(slot);
    }
    // What is enabled meanwhile waits for the next frame.
    for (size_t slot = 0, count = list.size(); slot < count; ++slot) {
        if (list[slot] && list[slot]->started_) list[slot]->Call(kHook);
    }
}

void World::RunSystems(Phase phase) {
    // By index: systems make others.
    for (size_t i = 0; i < systems_.size(); ++i) {
        Guarded("a system", [&] { systems_[i]->Run(phase); });
    }
}

void World::DestroyDoomed() {
    while (!doomedComponents_.empty() || !doomedNodes_.empty()) {
        for (const Handle<Component>& doomed : std::exchange(doomedComponents_, {})) {
            Component* component = doomed;
            if (!component) continue;
            component->Finish();
            component->ExpireHandles();
            component->classNumber_ = 0;  // see Node::~Node
            ++Node::treeChanges_;
            std::erase_if(component->node().components_, [&](const auto& owned) { return owned.get() == component; });
        }
        for (const Handle<Node>& node : std::exchange(doomedNodes_, {})) {
            if (node) node->DestroyNow();
        }
    }
}

void World::FreeUnloaded() {
    // Again, for whatever was put under them since.
    for (Node* node : std::exchange(unloaded_, {})) node->DestroyNow();
}

void World::LoadRequestedScene() {
    const std::shared_ptr<const Scene> scene = std::exchange(requestedScene_, nullptr);
    if (!scene) return;
    for (Node& node : root_->Children()) {
        if (!node.kept_) node.Destroy();
    }
    DestroyDoomed();
    BringIn(*scene);
}

void World::EndTopLives() {
    // Listed first, as the hooks may change the top of the world; dying, none can be moved under another.
    std::vector<Node*> leaving;
    for (Node& node : root_->Children()) {
        if (!node.kept_ && !node.dying_) leaving.push_back(&node);
    }
    for (Node* node : leaving) node->doomed_ = node->dying_ = true;
    for (Node* node : leaving) node->EndLife();
    unloaded_.insert(unloaded_.end(), leaving.begin(), leaving.end());
}

void World::BringIn(const Scene& scene) {
    sceneName_ = scene.name;
    const std::unique_ptr<Node> copy = CopyTree(scene.Root());
    const std::vector<Component*> components = copy->ComponentsInTree();
    for (auto& node : copy->children_) root_->Adopt(std::move(node)).SpreadActivity();
    Node::Awaken(components);
    sceneLoaded(scene.name);
}

}  // namespace tf
