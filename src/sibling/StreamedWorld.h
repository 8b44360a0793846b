#pragma once
// The demo's embedded world built a batch of FTO lines at a time: today's lines go from the
// generator to the server as they are made, so memory stays bounded whatever their number.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "sibling/FtoGenerator.h"
#include "sibling/SiblingWorld.h"
#include "sql/Connection.h"

namespace tavrine::sibling {

using FtoLineSink = std::function<void(const std::vector<FtoLine>&)>;

// As generateFtos, but today's lines go to `sink` about `batchLines` at a time (whole FTOs, in
// order) and are not kept: `lines` of the result stays empty, the rest is what generateFtos gives.
GeneratedFtos generateFtosInBatches(const GeneratorOptions& options, const FtoLineSink& sink,
                                    std::size_t batchLines = 5000);

// Appends today's FTO lines to the sibling's line table; loadGeneratedFtos seals them with the
// receipt stamp afterwards.
void insertTodaysLines(sql::Connection& owner, const std::vector<FtoLine>& lines);

struct StreamedWorld {
    GeneratedFtos ftos;  // without today's lines
    std::size_t lines = 0;
    std::unique_ptr<sql::Connection> owner;
};

// What buildEmbeddedWorld builds from generateFtos(generator), with today's lines streamed.
StreamedWorld buildStreamedEmbeddedWorld(const std::filesystem::path& serverFolder, const WorldOptions& world,
                                         const GeneratorOptions& generator, std::string_view saPassword);

}  // namespace tavrine::sibling
