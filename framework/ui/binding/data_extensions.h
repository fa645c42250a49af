#pragma once

#include "framework/ui/binding/data_store.h"

/// Questions about the types of view models. No type has no properties.
namespace Kestrune::DataExtensions {

/// An observable list of some element type, or a plain list.
bool isList(const ViewModelType* type);
/// By its name in any case, or else by what stands before the first comma.
const ViewModelType* FindType(std::string_view name);

std::vector<const ViewModelProperty*> GetPublicProperties(const ViewModelType* type);
/// Those that hold a view model.
std::vector<const ViewModelProperty*> GetDataStoreProperties(const ViewModelType* type);
/// Those that hold a plain value, a text, an engine object or an asset reference: no view model, list or record.
std::vector<const ViewModelProperty*> GetValueProperties(const ViewModelType* type);

/// Has `context` fill its lists, and binds anew every active provider that something depends on.
void UpdateBoundValues(IDataStore* context);

}  // namespace Kestrune::DataExtensions
