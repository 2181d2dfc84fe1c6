#include "PluginEditor.h"

#include "presets/SharedDocuments.h"
#include "processing/Identifiers.h"

// The options menu is not built yet: the button toggles and nothing opens.
void PluginEditor::showOptionsMenu() {}

void PluginEditor::buildGuidePaths()
{
    static const char* const endings[] { "EN_D.pdf", "DE_D.pdf", "JA_D.pdf", "EN.pdf", "DE.pdf", "JA.pdf" };

    // Without a documents folder every path stays empty, which the opener reports as a
    // missing file instead of looking for the guides at the root of the file system.
    const auto documents = getSharedDocumentsFolder();

    for (size_t i = 0; i < userGuidePaths.size(); ++i)
        userGuidePaths[i] = documents == juce::File()
                                ? juce::String()
                                : documents.getChildFile (ids::companyName + "/" + ids::productName + "/User Guides/"
                                                          + ids::productName + " User Guide-" + endings[i])
                                           .getFullPathName();
}
