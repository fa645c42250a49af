#pragma once

#include <string>

/// The role of what a journey flow presents: the tag of the scene object whose behaviour tree presents it.
class IJourneyFlowProvider {
public:
    virtual ~IJourneyFlowProvider() = default;
    virtual const std::string& FlowTag() const = 0;
};
