#pragma once
// Lets a component's header declare, beside its CD_FIELDS, the function that describes the class to scene
// data (`static void Describe(engine::ComponentType<T>& type);`, defined in its .cpp), without the whole
// of ComponentType.h.

namespace engine {

template <class T>
class ComponentType;

}  // namespace engine
