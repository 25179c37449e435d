#pragma once

#include "engine/Image.h"

#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// A cairo drawing surface in the engine's coordinates: origin at the bottom left, y up. Every drawing call
// works in the local space set by setTransform, so a node draws its own rectangle (0, 0)-(w, h).
class Canvas {
public:
    // An affine map from local to canvas points: x' = a x + c y + tx, y' = b x + d y + ty.
    struct Matrix {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Matrix operator*(const Matrix& rhs) const; // this after rhs
        static Matrix translate(float x, float y);
        static Matrix scale(float sx, float sy);
        static Matrix rotate(float degreesClockwise);
    };

    struct Color {
        float r = 0, g = 0, b = 0, a = 1; // 0..1
        static Color rgb(int r, int g, int b, int a = 255);
    };

    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return cr_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    void clear(const Color& color);
    void setTransform(const Matrix& m);
    const Matrix& transform() const { return transform_; }

    void fillRect(float x, float y, float w, float h, const Color& color);
    // Top colour to bottom colour over the rectangle.
    void fillVerticalGradient(float x, float y, float w, float h, const Color& top, const Color& bottom);
    void strokeRect(float x, float y, float w, float h, const Color& color, float lineWidth = 1);
    void fillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, const Color& color);
    // The picture stretched over (0, 0)-(w, h) (or a sub-rectangle of it in picture pixels), row 0 at the
    // top; tint multiplies the colours, opacity 0..1.
    void drawImage(const Image& image, float w, float h, float opacity,
                   const Color& tint = Color{1, 1, 1, 1});
    void drawImageRect(const Image& image, int sx, int sy, int sw, int sh, float w, float h, float opacity,
                       const Color& tint = Color{1, 1, 1, 1});

    // Clipping to a local rectangle, nested; pop restores the previous clip.
    void pushClip(float x, float y, float w, float h);
    void popClip();
    // Clipping to a pie slice of the circle around (cx, cy): from 12 o'clock clockwise over the fraction
    // (0..1) of a full turn; popped with popClip.
    void pushClipSector(float cx, float cy, float radius, float fraction);

    // Straight (not premultiplied) RGBA of the canvas.
    Image toImage() const;

private:
    void applyTransform();

    int width_;
    int height_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    Matrix transform_;
    int clipDepth_ = 0;
};

} // namespace engine
