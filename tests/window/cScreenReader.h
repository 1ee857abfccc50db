#pragma once
// Reads a shot of the window the way a user looks at it: which screen is up, which boxes
// are checked, whether the maze shows its route, and which status the maze screen shows.
// Each screen is told apart by what only that screen draws, rendered by the test in the
// program's own font and pictures from the program's working folder.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WindowLayout.h"
#include "cCaption.h"
#include "cPicture.h"
#include "cShot.h"

enum class BoxLook { NONE, UNCHECKED, CHECKED };

class cScreenReader {
public:
    // `folder` is the program's working folder, holding its Media.
    explicit cScreenReader(const std::string& folder);

    // False when the font could not be read, so no caption can be recognised.
    bool Ready() const;

    // The one screen whose marks the shot shows; NONE when none or several match.
    ScreenId Identify(const cShot& shot) const;
    // Which screens' marks the shot shows, for failure messages.
    std::string Describe(const cShot& shot) const;

    const cCaption& Caption(CaptionId id) const;
    // The explanation screen's topic buttons, 1 to TOPICS.
    const cCaption& TopicCaption(int topic) const;
    // Whether the explanation screen shows the picture of the topic.
    bool TopicPictureShown(const cShot& shot, int topic) const;

    // Box drawn at its place: a 2-pixel black frame, a 2-pixel white ring, and a black
    // or white middle; NONE when that is not what is there.
    static BoxLook BoxAt(const cShot& shot, BoxPlace box);

    // The maze's outer wall down the left edge, from y 50 to the bottom.
    static bool MazeFrameShown(const cShot& shot);
    // Pixels of route colour in the maze area.
    static int RoutePixels(const cShot& shot);
    // For a maze of n cells a side that fills the maze area: which cells the generator has
    // reached (row by row). An unreached cell shows grey inside its walls.
    static std::vector<bool> ReachedCells(const cShot& shot, int n);
    // Two black bars with a white gap between them at the indicator's place.
    static bool PauseBarsShown(const cShot& shot);
    // The check picture at the indicator's place.
    bool CheckMarkShown(const cShot& shot) const;
    bool HasCheckPicture() const { return checkPicture.Loaded(); }
    bool HasHeaderPicture() const { return headerPicture.Loaded(); }

private:
    bool Shows(const cShot& shot, ScreenId screen) const;
    bool IntroShown(const cShot& shot) const;
    bool MenuShown(const cShot& shot) const;
    bool ParamsShown(const cShot& shot) const;
    bool MazeShown(const cShot& shot) const;
    bool HowToShown(const cShot& shot) const;
    bool AboutShown(const cShot& shot) const;

    std::map<CaptionId, std::unique_ptr<cCaption>> captions;
    std::unique_ptr<cCaption> paramsTitle;
    std::unique_ptr<cCaption> howToTitle;
    std::vector<std::unique_ptr<cCaption>> topicCaptions;
    std::vector<std::unique_ptr<cPicture>> topicPictures;
    cPicture checkPicture;
    cPicture headerPicture;
    cPicture aboutPicture;
};
