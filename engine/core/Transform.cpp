/*
 * Stores position, rotation and scale relative to the parent and derives world values from them on
 * demand. World matrix, position, rotation and inverse are cached separately, each with a bit in
 * m_worldValid. A change of local values or parent ends in MarkChanged, which clears those bits
 * through the whole subtree; the next read recomputes what it needs by way of the parent.
 * World-space setters first convert into the parent's space, so they depend on the parent being
 * current.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform::~Transform() = default;

// Drops all cached world values at once; the world is told only when this transform has watchers.
void Transform::MarkOne() {
    hasChanged = true;
    m_worldValid = 0;
    if (m_watchers > 0)
        if (World* w = m_gameObject->world()) w->NoteWatchedChange();
}

// Does not stop at a node whose caches are already invalid, since hasChanged must still be set on
// it and below it.
void Transform::MarkChanged() {
    MarkOne();
    // Most children are leaves (a ball's shadow, light and outline): marked without a call.
    for (Transform* c : m_children) {
        if (c->m_children.empty()) c->MarkOne();
        else c->MarkChanged();
    }
}

const Matrix4& Transform::WorldMatrix() const {
    if (m_worldValid & kMatrixValid) return m_worldMatrix;
    // Applied right to left: scale, then rotate, then translate.
    const Matrix4 local = glm::translate(Matrix4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                          glm::scale(Matrix4(1.0f), m_localScale);
    // The parent caches its own matrix on the way, so siblings share that work.
    m_worldMatrix = m_parent ? m_parent->WorldMatrix() * local : local;
    m_worldValid |= kMatrixValid;
    return m_worldMatrix;
}

// Tries the cheapest source first: a root's local position, the cached position, the last column
// of a valid matrix. Only then does it use the parent's matrix, still without building this one's.
Vector3 Transform::position() const {
    if (!m_parent) return m_localPosition;
    if (m_worldValid & kPositionValid) return m_worldPosition;
    if (m_worldValid & kMatrixValid) {
        m_worldPosition = Vector3(m_worldMatrix[3]);
    } else {
        // The last column of parent * translate * rotate * scale, summed in the order the matrix
        // product sums it. That column of the local matrix is the local position and 1 (for
        // finite values; where it has a +0 for a -0, the parent's column, never -0, added last
        // makes the sum the same).
        const Matrix4& p = m_parent->WorldMatrix();
        const Vector3& t = m_localPosition;
        m_worldPosition = Vector3(p[0] * t.x + p[1] * t.y + p[2] * t.z + p[3] * 1.0f);
    }
    m_worldValid |= kPositionValid;
    return m_worldPosition;
}

// Multiplies quaternions up the chain instead of reading the matrix, so scale never enters the
// result.
Quaternion Transform::rotation() const {
    if (!m_parent) return m_localRotation;
    if (!(m_worldValid & kRotationValid)) {
        m_worldRotation = m_parent->rotation() * m_localRotation;
        m_worldValid |= kRotationValid;
    }
    return m_worldRotation;
}

Matrix4 Transform::worldToLocalMatrix() const {
    if (!(m_worldValid & kInverseValid)) {
        m_worldInverse = glm::inverse(WorldMatrix());
        m_worldValid |= kInverseValid;
    }
    return m_worldInverse;
}

void Transform::SetLocalPosition(const Vector3& p) {
    m_localPosition = p;
    MarkChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Products of quaternions drift from unit length; normalizing here keeps the stored rotation a
    // pure rotation.
    m_localRotation = glm::normalize(q);
    MarkChanged();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    m_localPosition = p;
    m_localRotation = glm::normalize(q);
    // One pass over the subtree covers both values.
    MarkChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
    m_localScale = s;
    MarkChanged();
}

// Multiplies scales per axis and ignores rotations between levels: a parent of (2, 1, 1) and a
// local (3, 1, 1) give (6, 1, 1). Not cached, so each call walks to the root.
Vector3 Transform::lossyScale() const {
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local: with the parent turned 90 degrees and q 120 about the
    // same axis, 30 is stored.
    SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // The 1 in w lets the translation column take part.
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // With w at 0 the translation drops out, while rotation and scale still apply.
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& d, bool worldSpace) {
    SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(const Vector3& e, bool worldSpace) {
    const Quaternion q = QuatFromEuler(e);
    // Multiplying on the left turns about world axes, on the right about the transform's own axes.
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(m_localRotation * q);
}

void Transform::Rotate(const Vector3& axis, float degrees, bool worldSpace) {
    if (worldSpace) SetRotation(AngleAxis(degrees, axis) * rotation());
    else SetLocalRotation(m_localRotation * AngleAxis(degrees, axis));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = AngleAxis(degrees, axis);
    // The offset from the point is turned, then the orientation by the same q. Half a turn about y
    // around the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 d = target - position();
    // A target practically at this position gives no direction, so the rotation is kept.
    if (SqrMagnitude(d) > 1e-12f) SetRotation(LookRotation(d, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

// Leaves the cached world values alone; SetParent marks them once the new parent is in place.
void Transform::DetachFromParent() {
    if (!m_parent) return;
    ++s_parentChanges;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Read before detaching, because these values are derived through the old parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    DetachFromParent();
    // Leaving an old parent has already raised the counter once, so one move can add two: it shows
    // that something changed, not how often.
    ++s_parentChanges;
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        // These convert through the new parent, so m_parent must already be set.
        SetPosition(wp);
        SetRotation(wr);
        // Divides the old world scale by the new parent's: 6 under a parent of 2 becomes 3. An
        // axis where the parent's scale is 0 keeps the world value undivided.
        const Vector3 ps = parent ? parent->lossyScale() : Vector3(1.0f);
        m_localScale = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                               ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Needed even after the setters above: the scale was written directly, and without
    // worldPositionStays nothing has been marked yet.
    MarkChanged();
    m_gameObject->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return m_gameObject->RootSiblingIndex();
    const auto& sib = m_parent->m_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts places after this child is taken out: in A, B, C, moving A to 1 gives B, A, C.
// Out-of-range values are clamped, and a root is left where it is.
void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size is one too many once this child is removed; the clamp turns it into the last place.
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

// A transform counts as a child of itself, which is how SetParent also refuses self-parenting.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

// Follows one name per level, starting with the children. The first child with a matching name is
// taken and there is no backtracking: if the first "a" lacks a "b", "a/b" fails even when a second
// "a" has one.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->m_children) {
            if (c->m_gameObject->name() == part) {
                next = c;
                break;
            }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// Searches depth first, so a match deep under the first child comes before a second child of that
// name.
Transform* Transform::FindDeep(const std::string& name) const {
    for (Transform* c : m_children) {
        if (c->m_gameObject->name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

// Starts with the root's name, whereas Find starts below its own transform: for "A/B/C", the root
// A finds C by "B/C".
std::string Transform::GetPath() const {
    return m_parent ? m_parent->GetPath() + "/" + m_gameObject->name() : m_gameObject->name();
}

}  // namespace engine
