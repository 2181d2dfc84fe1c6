#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

// Orders files by name without extension, ignoring letter case (not natural order: the
// list sorts as the toolkit compares text).
juce::Array<juce::File> sortFilesByName (juce::Array<juce::File> files);

// The preset list's rows: the presets of one folder (its Default first) or, in the
// favourites view, every existing starred preset. Each row shows a star and the preset's
// name; the star toggles the favourite, a click elsewhere asks the owner to load the preset.
class MListBoxModel : public juce::ListBoxModel
{
public:
    struct Empty {};

    struct StarBox
    {
        int margin = 0;
        int side = 0;

        juce::Rectangle<int> area() const { return { margin, margin, side, side }; }
        bool contains (int x, int y) const { return x >= margin && x < margin + side && y >= margin && y < margin + side; }
    };

    // The star's square and where the name starts, for rows of the given height.
    static StarBox starBoxForRowHeight (int rowHeight);
    static int textXForRowHeight (int rowHeight);

    MListBoxModel() = default;
    ~MListBoxModel() override = default;

    //==============================================================================
    // Callbacks installed by the owner; each is skipped while empty.
    std::function<void (const juce::File&)> onRowDoubleClicked;
    std::function<void (const juce::File&)> onRowClicked;         // a click outside the star
    juce::Array<juce::File> presetFiles;                           // one row per element
    juce::File currentFolder;                                      // kept while the favourites show
    std::function<void (const juce::File&)> onFavoriteToggled;     // after the star changed the favourites
    juce::ListBox* listBox = nullptr;                              // not owned
    juce::StringArray favorites;                                   // full paths, in the order starred
    bool favoritesOnly = false;
    juce::PropertiesFile* settings = nullptr;                      // not owned; null: favourites in memory only
    std::shared_ptr<Empty> lifetimeToken = std::make_shared<Empty>();

    //==============================================================================
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;

    // Leaves the favourites view and lists the presets directly inside the folder. The
    // list box is not told; the caller updates it.
    void showFolder (const juce::File& folder);

    // On: lists every existing starred preset and updates the list box. Off: lists
    // currentFolder again (the list box is not told).
    void setFavoritesOnly (bool on);

    // The favourites as the settings file holds them now.
    void loadFavorites();
    // Writes `favorites` as they are, at once.
    void saveFavorites();

    bool isFavorite (const juce::File&) const;
    void addFavorite (const juce::File&);
    void removeFavorite (const juce::File&);

    // Stars follow presets that were renamed or moved, and go with deleted ones (by the
    // exact path). The list box is not told.
    void favoriteMoved (const juce::File& from, const juce::File& to);
    void favoriteDeleted (const juce::File&);

    int indexOfFile (const juce::File&) const;
    juce::File getFileForRow (int row) const;

private:
    void toggleFavorite (const juce::File&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MListBoxModel)
};

// The preset list: the toolkit's list box with its own backdrop and outline, and every key
// handed to the owner.
class MListBox : public juce::ListBox
{
public:
    MListBox();

    // Receives every key press of the list; its result is not used: the list reports
    // every key as handled, so none of the toolkit's own key handling runs.
    std::function<bool (const juce::KeyPress&)> onKeyPressed;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MListBox)
};
