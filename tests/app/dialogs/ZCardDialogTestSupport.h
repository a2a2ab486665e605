#pragma once
// What the card dialog tests share: the definition libraries and a Tolmar-series project.
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZObjectFactory.h"

#include <memory>

namespace zdialogs
{
// A Tolmar-series project from the object factory, the definition libraries loaded first when
// they are not yet; null when either fails.
inline std::unique_ptr<ZProjectContainer> ZmakeTolmarProject()
{
    if (ZDefinitionLibraryManager::ZfindDefinition(700700u) == nullptr &&
        !ZDefinitionLibraryManager::ZloadDefinitionLibraries())
        return nullptr;
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project != nullptr)
        project->projectType = 1;
    return project;
}
} // namespace zdialogs
