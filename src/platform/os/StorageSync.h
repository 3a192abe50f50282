#pragma once

namespace bw {

// Where the data folder lives in memory and the platform copies it to lasting
// storage itself (a browser page, into its IndexedDB), a write the player must not
// lose asks for that copy here, from any thread. Where files reach the disk through
// fsync, the disk is the lasting storage and this does nothing.
class StorageSync {
public:
    static void Request();
};

}  // namespace bw
