/*
 * Constructs and destroys the base without steps of its own.
 */
#include "objects/ZDragableComponent.h"

ZDragableComponent::ZDragableComponent() = default;

ZDragableComponent::~ZDragableComponent() = default;
