/*
 * Assigns the identity at construction; being const, it stays fixed afterwards.
 */
#include "core/listview/BaseItemModel.h"

#include "core/root/SublogicContainer.h"

namespace core {

BaseItemModel::BaseItemModel() : Identifier(NewGuid()) {}
BaseItemModel::~BaseItemModel() = default;

}  // namespace core
