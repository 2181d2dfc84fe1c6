/*
 * Supplies the rows of the preset list and keeps the starred paths behind them. showFolder and
 * setFavoritesOnly rebuild presetFiles, and painting, clicks, drags and lookups all index into
 * that array. Star changes go through browserSettings when a settings file is set and otherwise
 * act on the list in memory. The list box learns of new rows through updateContent, which is
 * mostly the caller's job. MListBox adds a backdrop and an outline and passes its key presses to a
 * callback.
 */
#include "MListBox.h"

#include "PaneOutline.h"
#include "presets/BrowserSettings.h"
#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "processing/Identifiers.h"

juce::Array<juce::File> sortFilesByName (juce::Array<juce::File> files)
{
    // Full passes without an early exit, swapping equal names too: two favourites of the
    // same name from different folders keep the order this gives them.
    const auto n = files.size();
    // No pass runs for fewer than two files. Two files of equal name come out reversed after their
    // one pass; three, A, B and C, come out as C, A, B.
    for (int pass = 0; pass < n - 1; ++pass)
        for (int j = 1; j < n; ++j)
            if (files.getReference (j - 1).getFileNameWithoutExtension()
                    .compareIgnoreCase (files.getReference (j).getFileNameWithoutExtension()) >= 0)
                files.swap (j - 1, j);

    return files;
}

namespace
{
    bool isListablePreset (const juce::File& file)
    {
        // Applied by showFolder; the favourites view checks just that the file exists and has the
        // extension.
        return ! presetFiles::isTemporaryFileName (file)
            && ! file.isHidden()
            && file.hasFileExtension (ids::presetExtension);
    }
}

//==============================================================================
MListBoxModel::StarBox MListBoxModel::starBoxForRowHeight (int rowHeight)
{
    StarBox box;
    // A row height of 24 gives a margin of 3 and a side of 18. At 12 the minimums take over: 2 and
    // 14.
    box.margin = juce::jmax (rowHeight / 8, 2);
    box.side = juce::jmax (rowHeight - 2 * box.margin, 14);
    return box;
}

int MListBoxModel::textXForRowHeight (int rowHeight)
{
    const auto box = starBoxForRowHeight (rowHeight);
    // For a height of 24 the name starts at 3 + 18 + 6 = 27. Painting uses the same helpers as the
    // click test, so the star's drawn square is also its hit area.
    return box.margin + box.side + juce::jmax (rowHeight / 6, 6);
}

int MListBoxModel::getNumRows()
{
    return presetFiles.size();
}

void MListBoxModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (rowIsSelected)
        g.fillAll (juce::Colour (0xff555555));

    // JUCE may ask for rows beyond the last one, so the index is checked before the array is read.
    if (! juce::isPositiveAndBelow (row, presetFiles.size()))
        return;

    const auto& file = presetFiles.getReference (row);
    const auto box = starBoxForRowHeight (height);

    const auto starred = isFavorite (file);
    g.setColour (juce::Colour (starred ? 0xffffff00u : 0xffffffffu));
    g.setFont (juce::Font ((float) box.side * 0.9f, juce::Font::plain));
    g.drawFittedText (juce::String::charToString (starred ? (juce::juce_wchar) 0x2605 : (juce::juce_wchar) 0x2606),
                      box.area(), juce::Justification::centred, 1);

    const auto textX = textXForRowHeight (height);
    g.setColour (juce::Colour (0xffffffff));
    g.setFont (juce::Font ((float) height * 0.8f, juce::Font::plain));
    g.drawText (file.getFileNameWithoutExtension(),
                juce::Rectangle<int> (textX, 0, juce::jmax (width - textX - 4, 0), height),
                juce::Justification::centredLeft, true);
}

void MListBoxModel::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    if (! juce::isPositiveAndBelow (row, presetFiles.size()) || listBox == nullptr)
        return;

    // A copy, because the callbacks below may rebuild presetFiles while the file is still in use.
    const auto file = presetFiles[row];
    // Both positions are in the list box's coordinates, so their difference is the place inside
    // the row, however far the list is scrolled.
    const auto inRow = event.getEventRelativeTo (listBox).getPosition()
                     - listBox->getRowPosition (row, true).getPosition();

    if (starBoxForRowHeight (listBox->getRowHeight()).contains (inRow.x, inRow.y))
    {
        toggleFavorite (file);
        listBox->updateContent();
        listBox->repaint (listBox->getRowPosition (row, true));

        if (onFavoriteToggled)
            onFavoriteToggled (file);

        return;
    }

    // A star click has returned by now and so skips this selection. The two flags keep the list
    // from scrolling and deselect other rows.
    if (event.eventComponent != nullptr)
        if (auto* owner = event.eventComponent->findParentComponentOfClass<juce::ListBox>())
            owner->selectRow (row, true, true);

    if (onRowClicked)
        onRowClicked (file);
}

void MListBoxModel::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    if (juce::isPositiveAndBelow (row, presetFiles.size()) && onRowDoubleClicked)
        onRowDoubleClicked (presetFiles[row]);
}

juce::var MListBoxModel::getDragSourceDescription (const juce::SparseSet<int>& rows)
{
    juce::Array<juce::var> paths;

    for (int i = 0; i < rows.size(); ++i)
    {
        const auto row = rows[i];
        if (! juce::isPositiveAndBelow (row, presetFiles.size()))
            continue;

        const auto& file = presetFiles.getReference (row);
        // One file that is not a preset calls off the whole drag, while an out-of-range row above
        // is merely skipped. An empty var tells JUCE not to start a drag.
        if (! file.hasFileExtension (ids::presetExtension))
            return {};

        paths.add (file.getFullPathName());
    }

    if (paths.isEmpty())
        return {};

    // DynamicObject is reference counted; the var returned below takes it over, so nothing has to
    // delete it.
    auto* description = new juce::DynamicObject();
    description->setProperty ("kind", "files");
    description->setProperty ("paths", paths);
    return juce::var (description);
}

//==============================================================================
void MListBoxModel::showFolder (const juce::File& folder)
{
    favoritesOnly = false;
    // Stored before the checks, so a folder that cannot be listed gives an empty list but is still
    // remembered.
    currentFolder = folder;
    presetFiles.clear();

    if (folder == juce::File() || ! folder.isDirectory())
        return;

    const auto children = folder.findChildFiles (juce::File::findFiles, false, "*",
                                                 juce::File::FollowSymlinks::noCycles);
    const auto presetsRoot = getPresetsFolder();

    // Only the Default preset of the presets folder itself is special; a "Default" in a
    // sub-folder is an ordinary preset and sorts with the others.
    juce::Array<juce::File> defaults;
    for (const auto& file : children)
    {
        if (! isListablePreset (file))
            continue;

        if (presetFiles::isDefaultPresetFile (file, presetsRoot))
            defaults.add (file);
        else
            presetFiles.add (file);
    }

    presetFiles = sortFilesByName (presetFiles);

    // Inserted after the sort, which would otherwise move the Default preset away from the first
    // row.
    for (const auto& file : defaults)
        presetFiles.insert (0, file);
}

void MListBoxModel::setFavoritesOnly (bool on)
{
    favoritesOnly = on;
    presetFiles.clear();

    if (! on)
    {
        showFolder (currentFolder);
        return;
    }

    // A starred file that is missing gets no row but stays in favorites, so its star is back when
    // the file is.
    for (const auto& path : favorites)
    {
        // juce::File expects an absolute path, so other entries are dropped before one is built.
        if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
            continue;

        const juce::File file (path);
        if (file.existsAsFile() && file.hasFileExtension (ids::presetExtension))
            presetFiles.add (file);
    }

    presetFiles = sortFilesByName (presetFiles);

    if (listBox != nullptr)
        listBox->updateContent();
}

void MListBoxModel::loadFavorites()
{
    favorites.clear();

    if (settings != nullptr)
        favorites = browserSettings::readFavorites (*settings);
}

void MListBoxModel::saveFavorites()
{
    if (settings != nullptr)
        browserSettings::writeFavorites (*settings, favorites);
}

bool MListBoxModel::isFavorite (const juce::File& file) const
{
    const auto path = file.getFullPathName();
    for (const auto& favorite : favorites)
        if (browserSettings::pathsMatch (favorite, path))
            return true;

    return false;
}

void MListBoxModel::addFavorite (const juce::File& file)
{
    // The helper returns the whole updated list, which replaces the one in memory.
    if (settings != nullptr)
        favorites = browserSettings::addFavorite (*settings, file);
    else
        browserSettings::addTo (favorites, file);
}

void MListBoxModel::removeFavorite (const juce::File& file)
{
    if (settings != nullptr)
        favorites = browserSettings::removeFavorite (*settings, file);
    else
        browserSettings::removeFrom (favorites, file);
}

void MListBoxModel::favoriteMoved (const juce::File& from, const juce::File& to)
{
    if (settings != nullptr)
        favorites = browserSettings::moveFavorite (*settings, from, to);
    else
        browserSettings::moveIn (favorites, from, to);
}

void MListBoxModel::favoriteDeleted (const juce::File& file)
{
    removeFavorite (file);
}

void MListBoxModel::toggleFavorite (const juce::File& file)
{
    // What the row showed decides; the change itself is made on the list as the settings
    // file holds it now, so another instance's stars stay.
    if (isFavorite (file))
        removeFavorite (file);
    else
        addFavorite (file);
}

int MListBoxModel::indexOfFile (const juce::File& file) const
{
    // An exact comparison of paths, unlike isFavorite, which leaves the matching to
    // browserSettings::pathsMatch.
    const auto path = file.getFullPathName();
    for (int i = 0; i < presetFiles.size(); ++i)
        if (presetFiles.getReference (i).getFullPathName() == path)
            return i;

    return -1;
}

juce::File MListBoxModel::getFileForRow (int row) const
{
    return juce::isPositiveAndBelow (row, presetFiles.size()) ? presetFiles[row] : juce::File();
}

//==============================================================================
MListBox::MListBox()
    : juce::ListBox ({}, nullptr)
{
    setMouseClickGrabsKeyboardFocus (true);
}

void MListBox::paint (juce::Graphics& g)
{
    // The toolkit's paint also brings the rows up to date before the first paint.
    juce::ListBox::paint (g);
    // Opaque black, then grey at alpha 0x4c, covers whatever background the toolkit has just
    // painted; the rows are child components and come on top.
    g.fillAll (juce::Colour (0xff000000));
    g.fillAll (juce::Colour (0x4c555555));
}

void MListBox::paintOverChildren (juce::Graphics& g)
{
    juce::ListBox::paintOverChildren (g);
    paintPaneOutline (g, *this);
}

bool MListBox::keyPressed (const juce::KeyPress& key)
{
    if (onKeyPressed)
        onKeyPressed (key);

    // Returning true also keeps the key from travelling on to the parent components, so the owner
    // has to handle its shortcuts in onKeyPressed as well.
    return true;
}
