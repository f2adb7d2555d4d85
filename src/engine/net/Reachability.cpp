/*
 * Reports local reachability from the system's interface list: the first IPv4 or IPv6 entry that
 * is up, running and not loopback decides, and a failed query counts as not reachable.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

Reachability ProbeReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    auto result = Reachability::NotReachable;
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        // An interface without an address is listed with a null ifa_addr.
        if (it->ifa_addr == nullptr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            result = Reachability::ReachableViaLocalArea;
            break;
        }
    }
    freeifaddrs(list);
    return result;
}

}  // namespace engine
