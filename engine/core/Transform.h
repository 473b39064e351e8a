#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
class Transform : public Object {
public:
    explicit Transform(GameObject* owner) : m_gameObject(owner) {}
    ~Transform() override;

    GameObject* gameObject() const { return m_gameObject; }

    Vector3 localPosition() const { return m_localPosition; }
    Quaternion localRotation() const { return m_localRotation; }
    Vector3 localScale() const { return m_localScale; }
    Vector3 localEulerAngles() const { return EulerFromQuat(m_localRotation); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(QuatFromEuler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return EulerFromQuat(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(QuatFromEuler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }

    Matrix4 localToWorldMatrix() const { return WorldMatrix(); }
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    // Euler rotation in degrees, in local space by default.
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void Rotate(const Vector3& axis, float degrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vec3::up);

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    Transform* root() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;  // true for itself too
    // Finds a descendant by name or by a path of names ("Pockets/TopLeft").
    Transform* Find(const std::string& path) const;
    // Depth-first search of the whole subtree for a name (not a path).
    Transform* FindDeep(const std::string& name) const;
    std::string GetPath() const;
    // Parent changes of every transform in the process so far: what was found by walking up
    // from a node (the canvas groups above it) stays true until this moves.
    static uint64_t parentChanges() { return s_parentChanges; }

    // Set whenever this transform or one of its parents changed; the reader clears it.
    bool hasChanged = true;
    // A watched transform also counts its changes (and its parents') in its world's
    // watchedChanges(); watches nest.
    void Watch(bool on) { m_watchers += on ? 1 : -1; }

private:
    friend class GameObject;
    friend class World;
    void MarkChanged();
    void MarkOne();  // this transform only
    void DetachFromParent();
    static inline uint64_t s_parentChanges = 0;

    GameObject* m_gameObject;
    int m_watchers = 0;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1.0f};
    // World pose cache: each part is worked out on its first read after a change here or above,
    // and only that part, so reading a position does not build the whole matrix (nor its
    // inverse). Every part comes out bit for bit as the whole matrix would give it.
    enum : unsigned char { kMatrixValid = 1, kPositionValid = 2, kRotationValid = 4, kInverseValid = 8 };
    const Matrix4& WorldMatrix() const;
    mutable Matrix4 m_worldMatrix{1.0f};
    mutable Matrix4 m_worldInverse{1.0f};
    mutable Vector3 m_worldPosition{0.0f};
    mutable Quaternion m_worldRotation{1, 0, 0, 0};
    mutable unsigned char m_worldValid = 0;
};

}  // namespace engine
