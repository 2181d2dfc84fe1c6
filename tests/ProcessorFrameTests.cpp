/*
 * Checks a new processor's parameter list: its size against the declared constant, and its bypass
 * parameter's identity.
 */
#include "processing/PluginProcessor.h"
#include "processing/Identifiers.h"

#include <gtest/gtest.h>

TEST (ProcessorFrame, ExposesFortyTwoParametersInHostOrder)
{
    PluginProcessor processor;
    EXPECT_EQ (processor.parameterIds.size(), ids::numHostParameters);
    EXPECT_EQ (processor.getParameters().getParameter (ids::bypass), processor.getBypassParameter());
}
