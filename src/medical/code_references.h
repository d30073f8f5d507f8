#pragma once

namespace medical {

// The medical lists (insurers, diseases, medicines, allergic reactions,
// deformities, vaccinations, hospitals) and the columns of the students'
// medical records that name them.
void registerCodeReferences();

} // namespace medical
