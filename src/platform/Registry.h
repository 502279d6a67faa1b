#pragma once
// Fields and operations of the game's controllers by name ("MainBtn.begin", "MainBtn.Accept"), for
// the script driver, the dump command and the tests. Nothing else needs reflection. Each World has
// its own (World::registry()); controllers register into the world they live in.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace qm {

class Registry {
public:
    struct Field {
        // The value for dump, or null when the field is not a number, bool, string or text.
        std::function<nlohmann::ordered_json()> value;
        // The objects the field holds (one, or one per array entry; null entries stay null).
        std::function<std::vector<GameObject*>()> objects;
        bool isArray = false;
        std::weak_ptr<const void> owner;
    };

    // Plain values.
    void Add(const std::string& name, std::weak_ptr<const void> owner, int32_t* v);
    void Add(const std::string& name, std::weak_ptr<const void> owner, bool* v);
    void Add(const std::string& name, std::weak_ptr<const void> owner, float* v);
    void Add(const std::string& name, std::weak_ptr<const void> owner, double* v);
    void Add(const std::string& name, std::weak_ptr<const void> owner, std::string* v);
    // Enumerations are dumped as their number.
    template <class E>
    requires std::is_enum_v<E>
    void Add(const std::string& name, std::weak_ptr<const void> owner, E* v) {
        Field f;
        f.owner = owner;
        f.value = [v] { return nlohmann::ordered_json(static_cast<int64_t>(*v)); };
        Put(name, std::move(f));
    }
    // Objects and components; texts also dump their string.
    template <class T>
    void Add(const std::string& name, std::weak_ptr<const void> owner, Ref<T>* r) {
        Field f;
        f.owner = owner;
        f.objects = [r] { return std::vector<GameObject*>{ObjectOf(r->get())}; };
        if constexpr (std::is_same_v<T, Text>)
            f.value = [r] { return r->get() ? nlohmann::ordered_json(r->get()->text) : nlohmann::ordered_json(); };
        Put(name, std::move(f));
    }
    template <class T>
    void Add(const std::string& name, std::weak_ptr<const void> owner, std::vector<Ref<T>>* list) {
        Field f;
        f.owner = owner;
        f.isArray = true;
        f.objects = [list] {
            std::vector<GameObject*> out;
            for (auto& r : *list) out.push_back(ObjectOf(r.get()));
            return out;
        };
        if constexpr (std::is_same_v<T, Text>)
            f.value = [list] {
                auto a = nlohmann::ordered_json::array();
                for (auto& r : *list)
                    a.push_back(r.get() ? nlohmann::ordered_json(r.get()->text) : nlohmann::ordered_json());
                return a;
            };
        Put(name, std::move(f));
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    void Add(const std::string& name, std::weak_ptr<const void> owner, std::vector<T>* list) {
        Field f;
        f.owner = owner;
        f.value = [list] { return nlohmann::ordered_json(*list); };
        Put(name, std::move(f));
    }

    void AddOperation(const std::string& name, std::weak_ptr<const void> owner, std::function<void()> op);
    // Script targets beyond fields ("drawer:KEY", "zone"...): the kind before the colon resolves the rest.
    using TargetFn = std::function<GameObject*(const std::string& arg)>;
    void AddTarget(const std::string& kind, std::weak_ptr<const void> owner, TargetFn fn);
    TargetFn FindTarget(const std::string& kind);

    const Field* FindField(const std::string& name);
    std::function<void()> FindOperation(const std::string& name);
    // Live entries in name order (entries whose owner is gone are dropped).
    std::vector<std::pair<std::string, const Field*>> Fields();

private:
    template <class T>
    static GameObject* ObjectOf(T* p) {
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>)
            return p;
        else
            return p->gameObject();
    }
    void Put(const std::string& name, Field f);
    void Prune();
    std::map<std::string, Field> fields_;
    struct Op {
        std::weak_ptr<const void> owner;
        std::function<void()> fn;
    };
    std::map<std::string, Op> ops_;
    struct Target {
        std::weak_ptr<const void> owner;
        TargetFn fn;
    };
    std::map<std::string, Target> targets_;
};

}  // namespace qm
