#pragma once
#include <map>

namespace Zestora::Scripts::Level {
class FieldBoard;
}

namespace Zestora::Scripts::Items {

// Counts the special-piece effects still hitting pieces on each field. A colour bomb works through
// its targets two at a time for as long as that takes; while it does, the field is not still,
// although the bomb itself has left its square.
class EffectsInProgress {
public:
    // One running effect on a field for as long as the scope lives. Kept in the effect's task, so
    // a task that ends with its object also ends its count.
    class Scope {
    public:
        explicit Scope(const Level::FieldBoard* field);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const Level::FieldBoard* field_;
        int generation_;
    };

    [[nodiscard]] static bool Any(const Level::FieldBoard* field);
    static void ResetStatics();

private:
    static inline std::map<const Level::FieldBoard*, int> running_;
    // A reset forgets the counts; scopes opened before it must not take anything off afterwards.
    static inline int generation_ = 0;
};

}  // namespace Zestora::Scripts::Items
