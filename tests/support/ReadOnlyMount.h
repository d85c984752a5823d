// A folder on a read-only file system for tests: a read-only bind mount of
// the folder onto itself, in a mount namespace of the calling thread's own,
// so that nothing outside the test sees it. Needs the right to mount (root,
// as the tests run in CI); without it Ok() is false and Why() tells why.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

#include <sched.h>
#include <sys/mount.h>

class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const std::string& folder) : folder_(folder)
    {
        // The thread's own namespace, whose mounts do not reach the system's.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            Refused("own mount namespace");
            return;
        }
        if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            Refused("bind mount");
            return;
        }
        mounted_ = true;
        if (::mount(nullptr, folder_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            Refused("read-only remount");
            return;
        }
        ok_ = true;
    }
    ~ReadOnlyMount()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

    bool Ok() const { return ok_; }
    const std::string& Why() const { return why_; }

private:
    void Refused(const char* step)
    {
        why_ = std::string("no read-only mount (") + step + ": " + std::strerror(errno) + ")";
    }

    std::string folder_;
    bool mounted_ = false;
    bool ok_ = false;
    std::string why_;
};
