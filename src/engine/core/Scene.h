#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Transform;

// The objects of one loaded scene. Objects are owned here and freed by the engine's deferred
// destruction at the end of a frame.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Engine& engine() const { return engine_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Finds an object by name, or by a path from a root object ("Canvas/Menus/MenuPlay").
    [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
    [[nodiscard]] std::vector<GameObject*> RootObjects() const;
    [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

private:
    friend class Engine;
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
