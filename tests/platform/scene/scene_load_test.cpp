#include <functional>

#include <gmock/gmock.h>

#include "platform/scene/component_types.h"
#include "platform/scene/fields.h"
#include "tests/platform/fixtures/stage.h"

namespace tf {
namespace {

std::string story;

class Teller : public Component {
public:
    void Fields(FieldList& fields) override { fields("id", id); }

    std::string id;
    std::function<void(const std::string&)> onHook;

private:
    void Tell(const std::string& hook) {
        story += hook + ':' + id + ' ';
        CallCopy(onHook, hook);
    }
    void OnEnable() override { Tell("enable"); }
    void OnStart() override { Tell("start"); }
    void OnDisable() override { Tell("disable"); }
    void OnDestroy() override { Tell("destroy"); }
};

// Does its deed and loads the next scene from OnCreate, as a script may do in a component that it adds between frames.
class Loader : public Teller {
public:
    static inline std::function<void(Loader&)> deed;
    static inline std::shared_ptr<const Scene> next;

private:
    void OnCreate() override {
        id = "loader";
        if (deed) deed(*this);
        World::Current().LoadScene(next);
    }
};

enum class Place { Top, Kept, UnderKept };

class SceneLoadTest : public testing_support::StageTest {
protected:
    SceneLoadTest() {
        RegisterComponent<Teller>("Teller");
        Loader::next = Scene::Decode({"next.scene", R"({"nodes": [{"components": {"Teller": {"id": "new"}}}]})"});
    }
    ~SceneLoadTest() override { Loader::deed = nullptr; }

    Node& PlaceLoader(Place place) {
        if (place == Place::Top) return Node::Create("host");
        Node& kept = Node::Create("kept");
        kept.KeepAcrossScenes();
        return place == Place::Kept ? kept : Node::Create("host", &kept);
    }
};

// A scene load between frames ends the old scene's nodes at once but frees nothing until the next frame begins: the
// caller may be inside a node or a component that was destroyed before or during the load.
TEST_F(SceneLoadTest, ALoadBetweenFramesFreesNothingThatItsCallerIsIn) {
    struct Case {
        const char* what;
        Place place;
        std::function<void(Loader&, Teller& old)> deed;
        const char* atLoad;
        const char* inNextFrame;
    };
    const auto destroyNode = [](Loader& self, Teller&) { self.node().Destroy(); };
    // What goes with the old scene ends at once; what stays waits for the end of the next frame, as it would have.
    const char* gone = "disable:old destroy:old destroy:loader enable:new ";
    const char* kept = "disable:old destroy:old enable:new enable:loader ";
    const char* keptFrame = "start:new start:loader disable:loader destroy:loader ";
    const Case cases[] = {
        {"its node, destroyed before", Place::Top, destroyNode, gone, "start:new "},
        {"its kept node, destroyed before", Place::Kept, destroyNode, kept, keptFrame},
        {"its node under a kept one, destroyed before", Place::UnderKept, destroyNode, kept, keptFrame},
        {"itself, destroyed before", Place::Kept, [](Loader& self, Teller&) { self.Destroy(); }, kept, keptFrame},
        {"its kept node, destroyed by the old scene on its way out", Place::Kept,
         [](Loader& self, Teller& old) {
             old.onHook = [&self](const std::string& hook) {
                 if (hook == "destroy") self.node().Destroy();
             };
         },
         kept, keptFrame},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Teller& old = Node::Create("old").Add<Teller>();
        old.id = "old";
        Node& host = PlaceLoader(each.place);
        Loader::deed = [&](Loader& self) { each.deed(self, old); };
        story.clear();
        Loader& loader = host.Add<Loader>();
        EXPECT_EQ(story, each.atLoad);
        EXPECT_EQ(loader.IsRunning(), each.place != Place::Top);

        const Handle<Loader> handle = loader;
        story.clear();
        world.Step(kFrame);
        EXPECT_EQ(story, each.inNextFrame);
        EXPECT_FALSE(handle);
        for (Node& node : world.Root().Children()) node.Destroy();
        world.Step(kFrame);
    }
}

}  // namespace
}  // namespace tf
