/*
 * Describes a scene without any rendering: factory functions for geometries and a tree of nodes
 * with position, Euler angles and scale. A node's transform is relative to its parent, and the
 * matrices are worked out anew at each call. Rotations follow one convention, R = Rx · Ry · Rz
 * with angles in radians; lookAt() and rotation() rely on the two functions at the end, which
 * convert between angles and quaternions.
 */
#include "SceneGraph.h"

#include <QtMath>
#include <cmath>

namespace scene {

// Each factory sets the kind and just the dimensions that kind uses; the rest keep their defaults.
std::shared_ptr<Geometry> Geometry::box(double width, double height, double length, double chamferRadius)
{
    auto g = std::make_shared<Geometry>();
    g->kind = GeometryKind::Box;
    g->width = width;
    g->height = height;
    g->length = length;
    g->chamferRadius = chamferRadius;
    return g;
}

std::shared_ptr<Geometry> Geometry::cylinder(double radius, double height, int radialSegmentCount)
{
    auto g = std::make_shared<Geometry>();
    g->kind = GeometryKind::Cylinder;
    g->radius = radius;
    g->height = height;
    g->radialSegmentCount = radialSegmentCount;
    return g;
}

std::shared_ptr<Geometry> Geometry::sphere(double radius, int segmentCount)
{
    auto g = std::make_shared<Geometry>();
    g->kind = GeometryKind::Sphere;
    g->radius = radius;
    g->segmentCount = segmentCount;
    return g;
}

std::shared_ptr<Geometry> Geometry::torus(double ringRadius, double pipeRadius, int ringSegmentCount,
                                          int pipeSegmentCount)
{
    auto g = std::make_shared<Geometry>();
    g->kind = GeometryKind::Torus;
    g->ringRadius = ringRadius;
    g->pipeRadius = pipeRadius;
    g->ringSegmentCount = ringSegmentCount;
    g->pipeSegmentCount = pipeSegmentCount;
    return g;
}

std::shared_ptr<Geometry> Geometry::plane(double width, double height, double cornerRadius)
{
    auto g = std::make_shared<Geometry>();
    g->kind = GeometryKind::Plane;
    g->width = width;
    g->height = height;
    g->cornerRadius = cornerRadius;
    return g;
}

std::shared_ptr<Geometry> Geometry::fromMesh(MeshArrays mesh)
{
    auto g = std::make_shared<Geometry>();
    g->kind = GeometryKind::Mesh;
    g->mesh = std::move(mesh);
    return g;
}

Node::Node(QString name)
    : name(std::move(name))
{
}

// Takes ownership and returns a borrowed pointer, which stays valid as more children are added
// because the list holds pointers, not nodes.
Node* Node::addChild(std::unique_ptr<Node> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

// Searches depth first: an earlier child's descendants are tried before the next child, and the
// node itself is not.
Node* Node::childNode(const QString& wanted, bool recursively) const
{
    for (const auto& child : m_children) {
        if (child->name == wanted)
            return child.get();
        if (recursively) {
            if (Node* found = child->childNode(wanted, true))
                return found;
        }
    }
    return nullptr;
}

void Node::visit(const std::function<void(Node&)>& fn)
{
    fn(*this);
    for (const auto& child : m_children)
        child->visit(fn);
}

void Node::visit(const std::function<void(const Node&)>& fn) const
{
    fn(*this);
    for (const auto& child : m_children)
        static_cast<const Node&>(*child).visit(fn);
}

// Position and target are both in the parent's coordinates. When they coincide there is no
// direction, and the angles stay as they were.
void Node::lookAt(const Vec3& target)
{
    const QVector3D from = position.toVector3D();
    const QVector3D forward = (target.toVector3D() - from).normalized(); // where −z must point
    if (forward.isNull())
        return;
    QVector3D up(0, 1, 0);
    // Within about 2.6° of vertical the cross product with y would degenerate, so another up
    // vector is used; looking straight down, up becomes −z and the x axis stays (1, 0, 0).
    if (std::abs(QVector3D::dotProduct(forward, up)) > 0.999f)
        up = QVector3D(0, 0, forward.y() > 0 ? 1 : -1);
    const QVector3D zAxis = -forward;
    const QVector3D xAxis = QVector3D::crossProduct(up, zAxis).normalized();
    const QVector3D yAxis = QVector3D::crossProduct(zAxis, xAxis);
    eulerAngles = eulerFromRotation(QQuaternion::fromAxes(xAxis, yAxis, zAxis));
}

QQuaternion Node::rotation() const
{
    return rotationFromEuler(eulerAngles);
}

QMatrix4x4 Node::localTransform() const
{
    QMatrix4x4 m;
    // Built so that a point is scaled first, then rotated, then moved.
    m.translate(position.toVector3D());
    m.rotate(rotation());
    m.scale(scale.toVector3D());
    return m;
}

QMatrix4x4 Node::worldTransform() const
{
    return m_parent ? m_parent->worldTransform() * localTransform() : localTransform();
}

QQuaternion rotationFromEuler(const Vec3& e)
{
    const QQuaternion rx = QQuaternion::fromAxisAndAngle(1, 0, 0, float(qRadiansToDegrees(e.x)));
    const QQuaternion ry = QQuaternion::fromAxisAndAngle(0, 1, 0, float(qRadiansToDegrees(e.y)));
    const QQuaternion rz = QQuaternion::fromAxisAndAngle(0, 0, 1, float(qRadiansToDegrees(e.z)));
    return rx * ry * rz;
}

Vec3 eulerFromRotation(const QQuaternion& q)
{
    // For R = Rx(a) · Ry(b) · Rz(c): R02 = sin b, R12 = −sin a cos b, R22 = cos a cos b,
    // R01 = −cos b sin c, R00 = cos b cos c.
    const QMatrix3x3 r = q.normalized().toRotationMatrix();
    // Rounding could leave the entry just beyond 1, for which asin gives NaN.
    const double sinB = std::clamp(double(r(0, 2)), -1.0, 1.0);
    Vec3 e;
    e.y = std::asin(sinB);
    // Within about 0.26° of ±90° cos b is nearly 0 and these entries no longer separate a from c.
    // With c set to 0, R21 = sin a and R11 = cos a give the angle.
    if (std::abs(sinB) < 0.99999) {
        e.x = std::atan2(-double(r(1, 2)), double(r(2, 2)));
        e.z = std::atan2(-double(r(0, 1)), double(r(0, 0)));
    } else {
        // Gimbal lock: put the whole turn about x.
        e.x = std::atan2(double(r(2, 1)), double(r(1, 1)));
        e.z = 0;
    }
    return e;
}

} // namespace scene
