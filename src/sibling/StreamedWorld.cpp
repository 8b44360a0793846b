#include "sibling/StreamedWorld.h"

#include "sql/embedded/EmbeddedServer.h"

namespace tavrine::sibling {

StreamedWorld buildStreamedEmbeddedWorld(const std::filesystem::path& serverFolder, const WorldOptions& world,
                                         const GeneratorOptions& generator, std::string_view saPassword) {
    StreamedWorld out;
    out.owner = sql::embedded::openAsOwner(serverFolder);
    setSaPassword(*out.owner, saPassword);
    createSiblingWorld(*out.owner, world);
    {
        sql::Transaction transaction(*out.owner);
        out.ftos = generateFtosInBatches(generator, [&](const std::vector<FtoLine>& batch) {
            insertTodaysLines(*out.owner, batch);
            out.lines += batch.size();
        });
        transaction.commit();
    }
    loadGeneratedFtos(*out.owner, out.ftos);
    return out;
}

}  // namespace tavrine::sibling
