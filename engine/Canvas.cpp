/*
 * Draws shapes, gradients and pictures on a cairo image surface, with the y-up to y-down flip
 * folded into cairo's matrix so that drawing code never handles it. setTransform keeps the y-up
 * map in transform_, and applyTransform turns it into cairo's matrix. Clips are cairo save and
 * restore pairs counted in clipDepth_, so each push needs its popClip. If the surface can't be
 * made, cr_ stays null and drawing calls do nothing. Pixels are premultiplied ARGB inside cairo
 * and straight RGBA in Image, converted on the way in by drawImageRect and on the way out by
 * toImage.
 */
#include "engine/Canvas.h"

#include "engine/Log.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Clamped before rounding, so a tint above 1 saturates at 255 rather than wrapping round in the
// cast.
uint8_t clampByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

} // namespace

// Order matters: translate(10, 0) * scale(2, 2) sends x = 3 to 16, while the factors swapped send
// it to 26.
Canvas::Matrix Canvas::Matrix::operator*(const Matrix& r) const {
    Matrix m;
    m.a = a * r.a + c * r.b;
    m.b = b * r.a + d * r.b;
    m.c = a * r.c + c * r.d;
    m.d = b * r.c + d * r.d;
    m.tx = a * r.tx + c * r.ty + tx;
    m.ty = b * r.tx + d * r.ty + ty;
    return m;
}

Canvas::Matrix Canvas::Matrix::translate(float x, float y) {
    Matrix m;
    m.tx = x;
    m.ty = y;
    return m;
}

Canvas::Matrix Canvas::Matrix::scale(float sx, float sy) {
    Matrix m;
    m.a = sx;
    m.d = sy;
    return m;
}

Canvas::Matrix Canvas::Matrix::rotate(float degreesClockwise) {
    // Positive rotation turns clockwise on screen, which in y-up space is a negative angle.
    const float r = -degreesClockwise * static_cast<float>(M_PI) / 180.0f;
    // Turning by 90 gives, to within rounding, a = 0, b = -1, c = 1, d = 0, so the point (1, 0)
    // goes to (0, -1), from right to bottom.
    Matrix m;
    m.a = std::cos(r);
    m.b = std::sin(r);
    m.c = -std::sin(r);
    m.d = std::cos(r);
    return m;
}

Canvas::Color Canvas::Color::rgb(int r, int g, int b, int a) {
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Canvas::Canvas(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    if (width_ == 0 || height_ == 0) {
        Log::print(LogPriority::Error, "engine canvas", "no canvas of %dx%d", width, height);
        return;
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    // Cairo reports failure through the status of a surface object that is never null, so the
    // status has to be asked for.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        Log::print(LogPriority::Error, "engine canvas", "cairo surface %dx%d failed", width_, height_);
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    cr_ = cairo_create(surface_);
    applyTransform();
}

Canvas::~Canvas() {
    if (cr_) {
        cairo_destroy(cr_);
    }
    if (surface_) {
        cairo_surface_destroy(surface_);
    }
}

void Canvas::applyTransform() {
    // Cairo's y grows downwards; flip once here so every caller works in y-up points.
    cairo_matrix_t m;
    // Device y is height - (b x + d y + ty): on a canvas 100 high with b = 0, d = 1 and ty = 10,
    // local y = 5 lands on 85. The caller must have checked cr_.
    cairo_matrix_init(&m, transform_.a, -transform_.b, transform_.c, -transform_.d, transform_.tx,
                      height_ - transform_.ty);
    cairo_set_matrix(cr_, &m);
}

void Canvas::clear(const Color& color) {
    if (!cr_) {
        return;
    }
    // Saved first, because the identity matrix and the dropped clip must not outlast the call. The
    // SOURCE operator replaces pixels, alpha included, where the default would blend a translucent
    // colour over the old ones.
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_reset_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::setTransform(const Matrix& m) {
    transform_ = m;
    if (cr_) {
        applyTransform();
    }
}

void Canvas::fillRect(float x, float y, float w, float h, const Color& color) {
    if (!cr_ || color.a <= 0) {
        return;
    }
    cairo_rectangle(cr_, x, y, w, h);
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_fill(cr_);
}

void Canvas::fillVerticalGradient(float x, float y, float w, float h, const Color& top, const Color& bottom) {
    if (!cr_) {
        return;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + h, 0, y);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::strokeRect(float x, float y, float w, float h, const Color& color, float lineWidth) {
    if (!cr_ || color.a <= 0) {
        return;
    }
    cairo_rectangle(cr_, x, y, w, h);
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void Canvas::fillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, const Color& color) {
    if (!cr_ || color.a <= 0) {
        return;
    }
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_line_to(cr_, x3, y3);
    cairo_close_path(cr_);
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_fill(cr_);
}

void Canvas::drawImage(const Image& image, float w, float h, float opacity, const Color& tint) {
    drawImageRect(image, 0, 0, image.width(), image.height(), w, h, opacity, tint);
}

void Canvas::drawImageRect(const Image& image, int sx, int sy, int sw, int sh, float w, float h,
                           float opacity, const Color& tint) {
    // A zero w or h would make a matrix that can't be inverted, which puts the cairo context in a
    // lasting error state.
    if (!cr_ || image.empty() || sw <= 0 || sh <= 0 || w == 0 || h == 0 || opacity <= 0) {
        return;
    }
    sx = std::clamp(sx, 0, image.width() - 1);
    sy = std::clamp(sy, 0, image.height() - 1);
    sw = std::min(sw, image.width() - sx);
    sh = std::min(sh, image.height() - sy);
    // Cairo wants premultiplied native-endian ARGB; the tint is applied while converting.
    cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
    if (cairo_surface_status(src) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(src);
        return;
    }
    cairo_surface_flush(src);
    unsigned char* dst = cairo_image_surface_get_data(src);
    const int stride = cairo_image_surface_get_stride(src);
    const auto& px = image.data();
    for (int y = 0; y < sh; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(dst + y * stride);
        for (int x = 0; x < sw; ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(sy + y) * image.width() + sx + x) * 4];
            const float a = p[3] / 255.0f;
            // Straight red 200 with alpha 128 and no tint is stored as 200 * 128 / 255, about 100.
            // The tint's alpha is left for the paint call below.
            const uint32_t r = clampByte(p[0] * tint.r * a);
            const uint32_t g = clampByte(p[1] * tint.g * a);
            const uint32_t b = clampByte(p[2] * tint.b * a);
            row[x] = (uint32_t(p[3]) << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(src);
    cairo_save(cr_);
    // Local (0, 0)-(w, h) with y up; the picture's first row belongs at the top edge.
    cairo_translate(cr_, 0, h);
    // Source row 0 lands on y = h and the end of the last row on 0; the negative y scale turns the
    // picture upright.
    cairo_scale(cr_, w / sw, -h / sh);
    cairo_set_source_surface(cr_, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
    cairo_rectangle(cr_, 0, 0, sw, sh);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, std::clamp(opacity * tint.a, 0.0f, 1.0f));
    cairo_restore(cr_);
    cairo_surface_destroy(src);
}

void Canvas::pushClip(float x, float y, float w, float h) {
    if (!cr_) {
        return;
    }
    cairo_save(cr_);
    ++clipDepth_;
    // Cairo intersects the new clip with the current one, so a nested clip can only shrink the
    // area.
    cairo_rectangle(cr_, x, y, w, h);
    cairo_clip(cr_);
}

void Canvas::pushClipSector(float cx, float cy, float radius, float fraction) {
    if (!cr_) {
        return;
    }
    cairo_save(cr_);
    ++clipDepth_;
    const double top = M_PI / 2;
    const double sweep = 2 * M_PI * std::clamp(fraction, 0.0f, 1.0f);
    // User space is y-up here, so clockwise on screen is the decreasing angle.
    cairo_new_path(cr_);
    cairo_move_to(cr_, cx, cy);
    // A fraction of 0.25 sweeps from 90 degrees down to 0, the quarter between 12 and 3 o'clock; 0
    // leaves nothing visible.
    cairo_arc_negative(cr_, cx, cy, radius, top, top - sweep);
    cairo_close_path(cr_);
    cairo_clip(cr_);
}

void Canvas::popClip() {
    if (!cr_ || clipDepth_ == 0) {
        // An unmatched cairo_restore would put the context in error, so an extra pop is ignored.
        return;
    }
    --clipDepth_;
    cairo_restore(cr_);
    // The restore also brought back the matrix from the time of the push; transform_ may have
    // changed since.
    applyTransform();
}

Image Canvas::toImage() const {
    if (!surface_) {
        return Image();
    }
    cairo_surface_flush(surface_);
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(src + y * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width_ + x) * 4];
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Undoes the premultiplying: stored 64 at alpha 128 becomes 127.5, rounded to 128.
            out[0] = clampByte(((p >> 16) & 0xff) * 255.0f / a);
            out[1] = clampByte(((p >> 8) & 0xff) * 255.0f / a);
            out[2] = clampByte((p & 0xff) * 255.0f / a);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    Image image;
    image.initWithRGBA(width_, height_, std::move(rgba));
    return image;
}

} // namespace engine
