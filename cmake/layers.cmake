# The folders of src/ from the bottom up. A folder may include headers of its own folder
# and of the folders before it in this list, never of a folder after it; each folder is
# one library, linked to the library of the folder before it.
set(VARDEK_LAYERS platform store orders cutplan cutplan_output materials pricing reports app)
