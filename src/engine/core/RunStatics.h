#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// The one owner of the run's process-wide state: every published instance slot and every other
// static a class keeps. A class hands its statics over with a Hook declared beside them, and
// ResetAll() puts every one of them back to its start value at once. The headless runner, the
// window commands and every test begin (and end) a run with that one call.
class RunStatics {
public:
    // One static: where it lives, how to put it back and whether it is back.
    struct Var {
        const void* address = nullptr;
        std::function<void()> reset;
        std::function<bool()> atStart;
    };
    // The statics of one class, under the class's name.
    struct Owner {
        std::string name;
        std::vector<Var> vars;
    };

    // Hands the given statics to the registry when the program's static data is initialised.
    // Declare one as the last static of a class:
    //   static inline const engine::RunStatics::Hook statics_{"LevelManager", THIS, Score};
    // Numbers, enums and pointers go back to the value they had at that moment; event lists are
    // cleared; anything else goes back to its default value.
    class Hook {
    public:
        template <class... T>
        explicit Hook(std::string_view name, T&... vars) {
            Add(Owner{std::string(name), {Hold(vars)...}});
        }
        Hook(const Hook&) = delete;
        Hook& operator=(const Hook&) = delete;
    };

    // Every registered static back to its start value; the record of published slots is emptied.
    static void ResetAll();
    [[nodiscard]] static const std::vector<Owner>& Owners();
    // True when the static at `address` is registered.
    [[nodiscard]] static bool Holds(const void* address);

    // Instance slots filled since the last ResetAll (InstanceSlot, RegisterPersistent and Publish
    // note theirs), so a test can prove that each one is registered.
    static void NotePublished(const void* slot);
    [[nodiscard]] static const std::vector<const void*>& Published();

private:
    static void Add(Owner owner);

    template <class T>
    static Var Hold(T& var) {
        if constexpr (std::is_scalar_v<T>) {
            const T start = var;
            return {&var, [&var, start] { var = start; }, [&var, start] { return var == start; }};
        } else if constexpr (requires {
                                 var.Clear();
                                 var.Empty();
                             }) {
            return {&var, [&var] { var.Clear(); }, [&var] { return var.Empty(); }};
        } else if constexpr (requires { var.empty(); }) {
            return {&var, [&var] { var = T{}; }, [&var] { return var.empty(); }};
        } else {
            return {&var, [&var] { var = T{}; }, [&var] { return !var; }};
        }
    }
};

// Fills an instance slot and notes it as published.
template <class T, class U>
void Publish(T*& slot, U* self) {
    slot = self;
    RunStatics::NotePublished(&slot);
}

}  // namespace engine
