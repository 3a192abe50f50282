/*
 * Gives objects increasing ids and keeps their shared life tokens in step with them.
 */
#include "platform/engine/Object.h"

namespace bw {

namespace {
uint64_t NextInstanceId() {
    static uint64_t next = 0;  // main loop only
    return ++next;
}
}  // namespace

Object::Object() : _id(NextInstanceId()), _life(std::make_shared<LifeToken>()) { _life->object = this; }

void Object::RenewIdentity() {
    // Existing Refs hold the old token, so it must be marked dead before it is replaced.
    _life->destroyed = true;
    _life->object = nullptr;
    _life = std::make_shared<LifeToken>();
    _life->object = this;
    _destroyed = false;
    _id = NextInstanceId();
}

Object::~Object() {
    _destroyed = _life->destroyed = true;
    _life->object = nullptr;
}

}  // namespace bw
