#pragma once

// The dial's and the needle's degrees to radians, in single precision.
inline constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// The flat pixel overlay over the current viewport, for the head-up display: (0, 0) is the
// viewport's lower-left corner, y grows upwards, one unit is one pixel.
class Overlay2D {
public:
    // Pushes an orthographic projection of width x height pixels (modelview selected but
    // untouched) and makes that the text screen size.
    void begin(float width, float height);

    // Pops the overlay's projection; leaves the modelview matrix selected.
    void end();

    // An arc about (cx, cy) of radius r from start to end degrees in segments of step
    // degrees, angles counter-clockwise on screen, with majorCount and minorCount tick
    // divisions (0: none) across it. Depth test, lighting and blending off; colour and line
    // width are the caller's. Arguments that give no segment, too many or non-finite ones
    // draw nothing.
    void drawDial(float cx, float cy, float radius, float start, float end, float step,
                  int majorCount, int minorCount);

    // One line at z = 0 in the current colour.
    void drawLine(float x1, float y1, float x2, float y2);

    // Text from window position (x, y), y measured down from the top of the window, mapped
    // onto the overlay: x pixels across and overlay height * (1 - y / window height) up.
    // At most 255 characters; each line feed starts a line 0.035 of the overlay lower.
    void drawText(int x, int y, const char* text);

    // Height given to the last begin, pixels.
    float getHeight() const { return height; }

private:
    float height;
};

// The one overlay, shared by both players' head-up displays.
extern Overlay2D gOverlay;
