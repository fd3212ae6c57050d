// LONG RAMP's ramp runs off the left edge of the screen during the slide: the drawn slope, read
// back from a headless screenshot of the attempt, must be the level's own at every window width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "engine/core/Content.h"
#include "engine/core/Math.h"
#include "engine/log/Debug.h"

namespace {

// The ramp's rotation in its level template (degrees, negative: it falls to the right).
const nlohmann::json* findNamed(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (auto children = node.find("children"); children != node.end())
        for (const auto& child : *children)
            if (const auto* found = findNamed(child, name)) return found;
    return nullptr;
}

float rampRotation() {
    std::ifstream in(engine::Content::path("templates/levels/LongRamp.json"));
    const auto level = nlohmann::json::parse(in);
    const auto* ramp = findNamed(level, "Ramp");
    if (!ramp) {
        ADD_FAILURE() << "LongRamp.json has no Ramp";
        return 0;
    }
    return ramp->at("rotation").get<float>();
}

// The slope of the ramp's light ice band (#9cc6ea), in degrees: the band's middle row in each
// column of the left part of the frame, fitted by the median of slopes between column pairs
// (robust to the body and particles covering a few columns).
double drawnSlope(const std::string& png, int& columns, bool& cutByLeftEdge) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 4);
    columns = 0;
    cutByLeftEdge = false;
    if (!px) return NAN;
    struct Column {
        double x, y;
    };
    std::vector<Column> band;
    for (int x = 0; x < w * 6 / 10; x += 2) {
        long sum = 0, count = 0;
        for (int y = 0; y < h; ++y) {
            const unsigned char* p = px + (static_cast<std::size_t>(y) * w + x) * 4;
            if (std::abs(p[0] - 0x9c) <= 8 && std::abs(p[1] - 0xc6) <= 8 && std::abs(p[2] - 0xea) <= 8) {
                sum += y;
                ++count;
            }
        }
        if (count < 2) continue;
        if (x == 0) cutByLeftEdge = true;
        band.push_back({x + 0.5, sum / static_cast<double>(count) + 0.5});
    }
    stbi_image_free(px);
    columns = static_cast<int>(band.size());
    std::vector<double> slopes;
    for (std::size_t i = 0; i < band.size(); ++i)
        for (std::size_t j = i + band.size() / 4; j < band.size(); j += 3)
            slopes.push_back((band[j].y - band[i].y) / (band[j].x - band[i].x));
    if (slopes.empty()) return NAN;
    std::nth_element(slopes.begin(), slopes.begin() + slopes.size() / 2, slopes.end());
    return std::atan(slopes[slopes.size() / 2]) * engine::kRad2Deg;
}

// A headless screenshot of LONG RAMP `flyingFrames` frames after a full-bar standing launch.
bool screenshotMidSlide(int width, int flyingFrames, const std::string& path) {
    AttemptSession session(AttemptSession::Options{1, 7, 1.0f / 60.0f, width, width * 9 / 16});
    Autoplay play(AutoplaySettings{1, 0, 1.0f, 1});
    for (int frame = 0, flying = 0; session.ok() && frame < 3000; ++frame) {
        session.frame();
        if (!play.afterFrame(session.world())) return false;
        if (play.flying() && ++flying == flyingFrames) return session.screenshotAfter(1, path);
    }
    return false;
}

} // namespace

TEST(RampSlope, TheRampIsDrawnAtItsOwnAngleAtEveryWidth) {
    engine::Debug::setEchoInfo(false);
    const double expected = -rampRotation();  // screen y points down: a fall to the right is a positive slope
    const auto dir = std::filesystem::temp_directory_path() / ("ragfall-ramp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int width : {1280, 1920, 2560}) {
        SCOPED_TRACE(width);
        const std::string shot = (dir / ("ramp" + std::to_string(width) + ".png")).string();
        // Mid-slide: the camera follows the body and the ramp's upper end is off the left edge.
        ASSERT_TRUE(screenshotMidSlide(width, 70, shot));
        int columns = 0;
        bool cutByLeftEdge = false;
        const double drawn = drawnSlope(shot, columns, cutByLeftEdge);
        EXPECT_TRUE(cutByLeftEdge) << "the ramp runs off the left edge";
        EXPECT_GT(columns, width / 5) << "the ramp spans the frame's left part";
        EXPECT_NEAR(drawn, expected, 0.3);
    }
    std::filesystem::remove_all(dir);
}
