/*
 * Keeps the shared flags by which handles learn that their object is gone. Cutting a lifeline
 * clears the flag but leaves its state to the last holder, so a handle may outlive its target.
 */
#include "platform/base/object.h"

#include <stdexcept>

namespace tf {

Lifeline Lifeline::Make() {
    Lifeline lifeline;
    lifeline.state_ = new State;
    return lifeline;
}

void Lifeline::Cut() {
    if (state_) state_->alive = false;
}

void Lifeline::Release() {
    if (--state_->holders == 0) delete state_;
}

Object::~Object() {
    life_.Cut();
    lease_.Cut();
}

void Object::BeginLease() {
    // Old handles keep the cut state; the emptied member lets LeaseLifeline make a new one.
    lease_.Cut();
    lease_ = {};
    leased_ = true;
}

void Object::EndLease() {
    lease_.Cut();
    leased_ = false;
}

const Lifeline& Object::LeaseLifeline() const {
    if (!lease_.state_) lease_ = Lifeline::Make();
    return lease_;
}

const Lifeline& Object::LastingLifeline() const {
    if (!life_.state_) life_ = Lifeline::Make();
    return life_;
}

void Object::ExpireHandles() {
    // The lifeline is made if need be, so that a handle taken later is null too.
    LastingLifeline();
    life_.Cut();
    lease_.Cut();
    leased_ = false;
}

void ThrowNullHandle() {
    throw std::logic_error("use of an object that is missing or destroyed");
}

}  // namespace tf
