/*
 * Keeps two process-wide lists: the registered statics with their reset functions, and the
 * addresses of instance slots filled since the last reset. Registrations stay for the life of the
 * program, while ResetAll empties the list of slots after running the reset functions.
 */
#include "engine/core/RunStatics.h"

#include <algorithm>

namespace engine {

namespace {

// NOTE: reached through functions, so that hooks in any file may register during static
// initialisation, whatever order the files are initialised in.
std::vector<RunStatics::Owner>& OwnerList() {
    static std::vector<RunStatics::Owner> owners;
    return owners;
}

std::vector<const void*>& PublishedList() {
    static std::vector<const void*> published;
    return published;
}

}  // namespace

void RunStatics::Add(Owner owner) {
    OwnerList().push_back(std::move(owner));
}

void RunStatics::ResetAll() {
    // Resets run in registration order, which across source files follows static initialisation,
    // so no reset should depend on another.
    for (const Owner& owner : OwnerList())
        for (const Var& var : owner.vars) var.reset();
    PublishedList().clear();
}

const std::vector<RunStatics::Owner>& RunStatics::Owners() {
    return OwnerList();
}

bool RunStatics::Holds(const void* address) {
    return std::any_of(OwnerList().begin(), OwnerList().end(), [address](const Owner& owner) {
        return std::any_of(owner.vars.begin(), owner.vars.end(),
                           [address](const Var& var) { return var.address == address; });
    });
}

void RunStatics::NotePublished(const void* slot) {
    std::vector<const void*>& published = PublishedList();
    // A slot filled again before the next reset is listed once.
    if (std::find(published.begin(), published.end(), slot) == published.end()) published.push_back(slot);
}

const std::vector<const void*>& RunStatics::Published() {
    return PublishedList();
}

}  // namespace engine
